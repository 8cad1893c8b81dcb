/*
 * Always returns the offline module; the settings and the program directory are not read.
 */
#include "modulo_comunicacao.h"

#include "core/configuracao.h"
#include "modulo_offline.h"

namespace tolv::banco {

std::unique_ptr<ModuloComunicacao> CriarModuloComunicacao(const Configuracao &cfg, const QString &diretorioPrograma)
{
    Q_UNUSED(diretorioPrograma);
    Q_UNUSED(cfg);
    return std::make_unique<ModuloOffline>();
}

} // namespace tolv::banco
