#pragma once

#include "report/relatorio.h"

#include <QStringList>
#include <memory>

namespace tolv {

class TDBUtils;
class TGuiaEmpresa;
class TGuiaTrabalhador;

// The worker statement of a guide: one page per guide line with the employer,
// the worker, the twenty amounts of the four parcels, the worker's and the
// employer's totals and, for a paid guide, the bank, agency and payment date.
// An unpaid guide gets the "Demonstrativo" title and no payment section.
class RelComprovanteTrabalhador : public Relatorio {
public:
    explicit RelComprovanteTrabalhador(TDBUtils &banco);
    ~RelComprovanteTrabalhador() override;

    // Statements of the guide `codigo`: of `linhaLocalizada` alone when given
    // (not owned; must outlive the report), otherwise of its lines whose keys
    // (PIS digits + "yyyy-mm-dd" + category) are in `chaves`, or of all its
    // lines when `chaves` is empty, in `ordem`. False (with "0144") when the
    // guide or its lines cannot be read.
    bool ImprimirComprovantes(const QString &codigo, const QStringList &chaves, TGuiaTrabalhador *linhaLocalizada,
                              const QString &ordem);
    QString CodigoMensagem() const { return m_codigoMensagem; }
    bool GuiaPaga() const;

    QString versao;   // version with its date

    static const QString kTituloComprovante;
    static const QString kTituloDemonstrativo;

private:
    void Montar();
    TGuiaTrabalhador &Linha() const;

    std::unique_ptr<TGuiaEmpresa> m_guia;
    std::unique_ptr<TGuiaTrabalhador> m_linhas;
    std::unique_ptr<FonteDados> m_fonte;
    TGuiaTrabalhador *m_linhaLocalizada = nullptr;
    bool m_recarregarGuia = true;
    QString m_codigoMensagem;
};

// "001/01234-5": the bank with three digits and the agency filled to six with
// its last character after a dash.
QString FormatarBancoAgencia(const QString &banco, const QString &agencia);

} // namespace tolv
