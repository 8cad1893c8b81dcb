#pragma once

#include "importacao_indices.h"

#include "core/jobs/operation.h"

#include <QStringList>

namespace tolv {

inline const QString kTituloImportacaoIndices = QStringLiteral("Aguarde. Importando Índices do FGTS...");
// The three steps the run shows, in order.
QStringList EtapasImportacaoIndices();

// The code a front end shows at the end (with its prefix): "0074" when the tables
// were replaced, else the failure's ("0192" when it has none).
QString CodigoFinalImportacaoIndices(const ResultadoImportacaoIndices &r);

// The index import for the front ends' runners: nothing to ask, a job with
// progress by step and percentage, cancel until the commit.
class OperacaoImportacaoIndices : public Operation<ResultadoImportacaoIndices> {
public:
    // `banco`: null is the process-wide connection.
    explicit OperacaoImportacaoIndices(const QString &pacote, TDBUtils *banco = nullptr,
                                       const QString &pastaTrabalho = {})
        : m_pacote(pacote), m_banco(banco), m_pastaTrabalho(pastaTrabalho)
    {
    }

    std::optional<ResultadoImportacaoIndices> Check(std::vector<Question> &) override { return std::nullopt; }
    ResultadoImportacaoIndices Execute(const Answers &answers, ContextoTarefa *context) override;
    JobShape Shape() const override;
    bool Succeeded(const ResultadoImportacaoIndices &r) const override { return r.Sucesso(); }
    QString FailureCode(const ResultadoImportacaoIndices &r) const override { return r.Codigo; }

private:
    QString m_pacote;
    TDBUtils *m_banco;
    QString m_pastaTrabalho;
};

} // namespace tolv
