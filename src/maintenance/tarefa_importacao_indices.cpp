#include "tarefa_importacao_indices.h"

namespace tolv {

QStringList EtapasImportacaoIndices()
{
    return {QStringLiteral("Conferindo o pacote de índices"), QStringLiteral("Carregando as tabelas de índices"),
            QStringLiteral("Recalculando os depósitos de complemento")};
}

TarefaImportacaoIndices::TarefaImportacaoIndices(const QString &pacote, TDBUtils *banco, const QString &pastaTrabalho)
    : Tarefa(TipoTarefa::ImportacaoIndices, RegraResultado::CodigoSeFalhou, true),
      m_pacote(pacote),
      m_banco(banco),
      m_pastaTrabalho(pastaTrabalho)
{
}

bool TarefaImportacaoIndices::Executar(ContextoTarefa &contexto)
{
    TDBUtils *banco = m_banco ? m_banco : TDBUtils::Instancia();
    m_resultado = ImportacaoIndices(*banco, m_pacote, m_pastaTrabalho).Executar(&contexto);
    return m_resultado.Sucesso();
}

} // namespace tolv
