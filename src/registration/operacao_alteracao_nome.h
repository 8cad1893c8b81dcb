#pragma once

#include "core/chave_vinculo.h"
#include "core/jobs/operation.h"

#include <QString>

namespace tolv {

class TDBUtils;

// How a pending name change of a link was resolved.
struct ResultadoAlteracaoNome {
    enum class Situacao {
        Mantido,      // the registered name stays; the change is confirmed
        Adotado,      // the worker took the bank's name (NovoNome)
        NomeInvalido, // the bank's name fails the name rules: nothing changed
    };
    Situacao Resolucao = Situacao::Mantido;
    // What to show: "990302" (information) when kept, "99" + the rule's code (an
    // error) for an invalid name.
    QString Codigo;
    QString NovoNome;
};

// The bank holds another name for the worker of a link: the question "990301"
// keeps the registered one (Yes), adopts the bank's (No) or leaves it for later
// (Cancel: nothing runs). Either way the link's pending changes go; the view
// renames the link's entries and drops its change entries once it committed.
class OperacaoAlteracaoNome : public Operation<ResultadoAlteracaoNome> {
public:
    // `nomeBanco`: the name the bank reported (the change entry's text).
    OperacaoAlteracaoNome(TDBUtils &banco, const ChaveVinculo &vinculo, const QString &nomeBanco)
        : m_banco(banco), m_vinculo(vinculo), m_nomeBanco(nomeBanco)
    {
    }

    std::optional<ResultadoAlteracaoNome> Check(std::vector<Question> &questions) override;
    ResultadoAlteracaoNome Execute(const Answers &answers, ContextoTarefa *context) override;

private:
    TDBUtils &m_banco;
    ChaveVinculo m_vinculo;
    QString m_nomeBanco;
};

} // namespace tolv
