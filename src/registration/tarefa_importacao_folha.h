#pragma once

#include "core/db_utils.h"
#include "core/jobs/tarefa.h"
#include "registration/importacao_folha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tolv {

inline const QString kTituloImportacaoFolha = QStringLiteral("Importação de Folha de Pagamento");
// The four steps the run shows, in order.
QStringList EtapasImportacaoFolha();

// A front end's view of the registration, read again once the file is committed
// (step 4), on the worker thread while the run window waits.
struct VisualizacaoImportacao {
    int Entradas = 0;  // the entries it shows now: part of the planned gauge
    // Rebuilds the view; one progress step per entry it reads.
    std::function<void(ContextoTarefa &)> Recarregar;
};

// The payroll import as a job of the runner (kind 1), with the job's progress and
// cancel. A cancel before the commit leaves the database as it was. After a
// successful load, step 4 rebuilds the front end's view, or without one reads the
// pay date of the open movement again.
class TarefaImportacaoFolha : public Tarefa {
public:
    // `banco`: null is the process-wide connection.
    explicit TarefaImportacaoFolha(const QString &nomeArquivo, TDBUtils *banco = nullptr,
                                   std::optional<VisualizacaoImportacao> visualizacao = std::nullopt);

    bool Executar(ContextoTarefa &contexto) override;
    QString CodigoMensagem() const override { return m_resultado.CodigoMensagem; }
    // The competences stored without interest for want of their index row.
    QStringList Avisos() const override { return m_resultado.Resumo.Avisos; }

    const ResultadoImportacaoFolha &Importacao() const { return m_resultado; }

private:
    void PrepararVisualizacao(ContextoTarefa &contexto);

    QString m_nomeArquivo;
    TDBUtils *m_banco;
    std::optional<VisualizacaoImportacao> m_visualizacao;
    ResultadoImportacaoFolha m_resultado;
};

} // namespace tolv
