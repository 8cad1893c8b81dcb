#pragma once

#include "core/jobs/tarefa.h"
#include "fixedwidth/arquivo.h"

#include <functional>
#include <memory>

namespace tolv {

// The usual job: one file object and the call that runs it (which also hands the
// object the context, so that it can check the cancel flag and report progress).
class TarefaArquivo : public Tarefa {
public:
    using Execucao = std::function<bool(TArquivo &, ContextoTarefa &)>;
    TarefaArquivo(TipoTarefa tipo, RegraResultado regra, bool entregaObjeto, std::unique_ptr<TArquivo> arquivo,
                  Execucao execucao);

    TArquivo *Arquivo() const { return m_arquivo.get(); }
    bool Executar(ContextoTarefa &contexto) override;
    QString CodigoMensagem() const override;

private:
    std::unique_ptr<TArquivo> m_arquivo;
    Execucao m_execucao;
};

} // namespace tolv
