#pragma once

#include "fixedwidth/arquivo.h"

#include <QString>

namespace tolv {

class TGuiaEmpresa;
class TGuiaTrabalhador;

inline constexpr int kTamanhoLinhaGuia = 500;

// The record layouts of the rescission file and of the processed-guide file the
// bank returns (the same layout): the parser of one line and the operations that
// fill the guide objects from one record. The generator parses every line it
// writes with it, so the stored guides are exactly what the file carries.
class TArqGuia : public TArquivo {
public:
    explicit TArqGuia(TDBUtils *banco = nullptr);

    int TipoRegistro = 0;   // of the last line read
    QString Registro;       // the last line read, 500 characters

    // Trailing blanks removed; false when the line is then not 500 characters.
    bool LerLinha(const QString &linha);
    QString Campo(int posicao, int largura) const;
    qint64 Numero(int posicao, int largura) const;     // 0 when not all digits
    Money Valor(int posicao, int largura) const;       // centavos
    Date DataDdMmAaaa(int posicao) const;             // DataNula for zeros or no date
    Date DataAaaaMmDd(int posicao) const;

    // Record 10: the employer guide under the digitable line of the barcode at 217;
    // `dataRecolhimento` is the header's pay date.
    void PreencherGuiaEmpresa(TGuiaEmpresa &guia, Date dataRecolhimento) const;
    // Record 40: worker, link and termination of the guide line.
    void PreencherGuiaTrabalhador(TGuiaTrabalhador &guia) const;
    // Record 42: the twenty amounts; returns their sum.
    Money PreencherValoresGuia(TGuiaTrabalhador &guia) const;
};

} // namespace tolv
