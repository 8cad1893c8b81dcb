#pragma once

#include "guides/guia_empresa.h"
#include "report/relatorio.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <memory>

namespace tolv {

class TDBUtils;

// Feeds a report from a business object's rows: each row is loaded into the
// object's fields as the cursor reaches it.
class FonteNegocio : public FonteDados {
public:
    explicit FonteNegocio(TNegocio &negocio) : m_negocio(negocio) {}
    void Primeiro() override { m_negocio.IrPrimeiro(); }
    void Proximo() override { m_negocio.IrProximo(); }
    bool Fim() const override { return m_negocio.QuantidadeRegistros() == 0 || m_negocio.Fim(); }

private:
    TNegocio &m_negocio;
};

// The printed totalling guide: one page per guide, the company copy above and
// the bank copy below, each with boxes 01 to 14, the digitable line in four
// boxes and the bars of the 44-digit barcode.
class RelGuiaTotalizadora : public Relatorio {
public:
    explicit RelGuiaTotalizadora(TDBUtils &banco);
    ~RelGuiaTotalizadora() override;

    // Opens the guides of the list ordered by a column of the guide table
    // (empty: as the database returns them). A long list is printed in its own
    // order instead, each guide read when its page starts, so that no statement
    // grows with the selection. False (with "0144") when the guides cannot be read.
    bool ImprimirGuias(const TListaDadoEmpresa &lista, const QString &ordem);
    QString CodigoMensagem() const { return m_codigoMensagem; }

    QString versao;                                    // version with its date, for the version line
    QDateTime geradaEm = QDateTime::currentDateTime();
    static constexpr int kMaximoPorConsulta = 500;

    // The guide on the page being laid out.
    const TGuiaEmpresa &Guia() const { return *m_guia; }

private:
    void MontarVia(double y, bool viaBanco);
    const TDadoEmpresa *Entrada() const;

    std::unique_ptr<TGuiaEmpresa> m_guia;
    std::unique_ptr<FonteDados> m_fonte;
    TListaDadoEmpresa m_lista;
    QHash<QString, int> m_indice;   // code -> first list entry with it
    QSet<QString> m_gravadas;       // stored codes, for a long list
    QString m_codigoMensagem;
    bool m_porEntrada = false;
    int m_entradaAtual = -1;
};

// The guide's identifier: characters 28 to 44 of its barcode.
QString IdentificadorDaGuia(const QString &codigo);

} // namespace tolv
