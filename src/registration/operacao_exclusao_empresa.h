#pragma once

#include "estabelecimento.h"

#include "core/jobs/operation.h"

#include <optional>

namespace tolv {

class TEmpresa;

struct ResultadoExclusaoEmpresa {
    bool Excluida = false;
    QString Codigo;  // why not, when it was not (the rule's code, or the database's)
    // The responsible party's own employer went back to plain responsible party.
    std::optional<TRaizArvore> NovaRaiz;
};

// Deleting the loaded employer with its links: the question says what goes with
// it ("0036" nothing, "0002" links, "0446" closed or processed links; No keeps
// everything), then one transaction. The view drops the employer's entries and
// takes the new root once it committed.
class OperacaoExclusaoEmpresa : public Operation<ResultadoExclusaoEmpresa> {
public:
    // `prefixo`: the screen's prefix of the question's code.
    OperacaoExclusaoEmpresa(TEmpresa &empresa, const QString &prefixo) : m_empresa(empresa), m_prefixo(prefixo) {}

    std::optional<ResultadoExclusaoEmpresa> Check(std::vector<Question> &questions) override;
    ResultadoExclusaoEmpresa Execute(const Answers &answers, ContextoTarefa *context) override;

private:
    TEmpresa &m_empresa;
    QString m_prefixo;
};

} // namespace tolv
