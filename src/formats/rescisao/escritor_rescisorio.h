#pragma once

// The rescission file as records become lines: sequence numbers, employer
// blocks closed by their totals, complement lines packed 21 to a record, the
// file closed by its trailer. Knows nothing of where the values come from.

#include "formats/registros_guia/layout_guia.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>

namespace tolv {

// Counts and sums (whole centavos) of an employer block or of the whole file,
// taken from the fields as written.
struct TotaisRescisorio {
    qint64 Remuneracao = 0, Deposito = 0, Jam = 0, Multa = 0, Contribuicao = 0, MultaContribuicao = 0,
           BaseMulta = 0;
    int Registros40 = 0, Registros42 = 0, Registros44 = 0, Registros45 = 0, Registros46 = 0;

    qint64 TotalGuia() const { return Deposito + Jam + Multa + Contribuicao + MultaContribuicao; }
    TotaisRescisorio &operator+=(const TotaisRescisorio &o);
};

// Every operation numbers the record with the next sequence number and adds it;
// false when it would not be a line of 500 characters (nothing is added).
class EscritorRescisorio {
public:
    bool Cabecalho(Registro00 registro);
    // Opens an employer block; its barcode is the placeholder until
    // CodigoBarrasEmpregador.
    bool Empregador(Registro10 registro);
    bool Trabalhador(Registro40 registro);
    bool Valores(Registro42 registro);
    // The link's complement lines of one kind (1 to 3): 21 pairs to a record,
    // the last one zero-filled, also when it is left with the key only because
    // the one before was filled exactly. Nothing is written for no lines.
    bool Complementos(int tipo, const ChaveRegistroGuia &chave, std::span<const ParComplemento> pares);
    // The guide barcode and the check digits of its digitable line, into the
    // open block's record 10.
    bool CodigoBarrasEmpregador(const QString &codigoBarras, const QString &digitosLinhaDigitavel);
    // Record 80 of the open block; the block's totals join the file's.
    bool FecharEmpregador();
    // Record 90 with the file's totals.
    bool Trailer();

    // The last record added, as its line holds it (fields cut and filled).
    template <typename C>
    RegistroFixo<C> Ultimo() const
    {
        return LerRegistro<C>(m_linhas.last());
    }

    const TotaisRescisorio &TotaisEmpregador() const { return m_bloco; }
    const TotaisRescisorio &Totais() const { return m_totais; }
    int Empregadores() const { return m_empregadores; }
    const QStringList &Linhas() const { return m_linhas; }
    // The file's bytes: Windows-1252, CRLF after every line.
    QByteArray Conteudo() const;

private:
    template <typename C>
    bool adicionar(RegistroFixo<C> &registro);

    QStringList m_linhas;
    Registro10 m_registro10;
    int m_linha10 = -1;
    TotaisRescisorio m_bloco, m_totais;
    int m_empregadores = 0;
};

} // namespace tolv
