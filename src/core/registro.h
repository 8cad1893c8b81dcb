#pragma once

#include <QString>
#include <QStringList>

namespace tolv {

// Read-only access to the machine-wide settings of the bank's communication
// module (on Windows, HKEY_LOCAL_MACHINE\SOFTWARE\ORBEL\KTZ\<subkey>).
// Elsewhere the same values live in an INI file: TOLV_REGISTRY when set, else
// "VESK/KTZ.ini" under the program directory when it exists (a desk without
// administrator rights), else the system-wide "ORBEL/KTZ.ini" of the platform's
// configuration directories (/etc/xdg/ORBEL/KTZ.ini on Linux), with one group
// per subkey:
//
//   [Ambiente]
//   Caminho=/opt/ktz
//
// A missing key or value reads as empty; nothing is reported.
namespace Registro {

QStringList LerRegistro(const QString &subchave, const QStringList &nomes);

// Tests point the lookup at a file of their own (empty: back to the default).
void DefinirArquivo(const QString &caminho);

// The communication module's scratch folder: "Caminho" of "Ambiente\" +
// VESK/TEMP, created when missing. Empty when "Caminho" is blank (never a
// folder at the filesystem root) or the folder cannot be created.
QString DiretorioTemporarioModulo();

} // namespace Registro

} // namespace tolv
