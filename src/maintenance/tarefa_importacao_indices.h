#pragma once

#include "core/jobs/tarefa.h"
#include "importacao_indices.h"

#include <QStringList>

namespace tolv {

inline const QString kTituloImportacaoIndices = QStringLiteral("Aguarde. Importando Índices do FGTS...");
// The three steps the run shows, in order.
QStringList EtapasImportacaoIndices();

// The index import as a job of the runner: progress by step and percentage, cancel
// until the commit. The handler receives the job (its Resultado()).
class TarefaImportacaoIndices : public Tarefa {
public:
    // `banco`: null is the process-wide connection.
    explicit TarefaImportacaoIndices(const QString &pacote, TDBUtils *banco = nullptr, const QString &pastaTrabalho = {});

    bool Executar(ContextoTarefa &contexto) override;
    QString CodigoMensagem() const override { return m_resultado.Codigo; }
    const ResultadoImportacaoIndices &Importacao() const { return m_resultado; }

private:
    QString m_pacote;
    TDBUtils *m_banco;
    QString m_pastaTrabalho;
    ResultadoImportacaoIndices m_resultado;
};

} // namespace tolv
