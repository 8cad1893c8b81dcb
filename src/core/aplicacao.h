#pragma once

#include "configuracao.h"
#include "db_utils.h"

#include <QStringList>
#include <functional>

namespace tolv {

inline const QString kUsuarioBanco = QStringLiteral("ZHZN_RJQD5347");
inline const QString kSenhaBanco = QStringLiteral("vmkd5162");

// Loads the two process-wide dates (pay date of the open movement, pro-rata
// edital date) from the database; supplied by the layers that own those tables.
using CarregadorDatas = std::function<void(TDBUtils &, Configuracao &)>;

// Resets the settings to their defaults, loads the dates, then applies the lines.
void LerConfiguracao(const QStringList &linhas, TDBUtils &banco, const CarregadorDatas &carregarDatas,
                     Configuracao &cfg);

// Why IniciarAplicacao stopped.
enum class FalhaInicio { Nenhuma, ConfiguracaoAusente, BancoEmUso, Erro };

// Reads VESK.ini and opens the database; the database object becomes the
// process-wide one. False means the caller must stop (the reason was shown and,
// when `falha` is given, is stored there). A database held by another program is
// told as such, not as an unexpected error.
bool IniciarAplicacao(const CarregadorDatas &carregarDatas = {}, FalhaInicio *falha = nullptr);

// What a program started outside a program directory says: the missing file
// with its path and how to create the directory. Its first line is the fixed
// "Arquivo VESK.ini não existente.".
QString TextoConfiguracaoAusente();

// What a second program is told when the database is held by another one.
QString TextoBancoEmUso(const QString &caminho);

// Gives the embedded engine a lock folder of this program directory (VESK/LOCK)
// instead of the one the whole machine shares, so that a process stuck inside the
// engine cannot stall the programs of other directories. The engine reads it once,
// at the first attach of the process: front ends call this before anything opens
// a database. Exclusive use of one database file does not rest on it (the engine
// locks the file itself).
void PrepararMotorBanco();

// The shutdown that runs on every way out: empties the scratch directory when the
// start succeeded (never through a link, see EsvaziarDiretorioTemporario), rolls
// back an open transaction, disconnects and frees the database object. Never throws.
void EncerrarAplicacao();

} // namespace tolv
