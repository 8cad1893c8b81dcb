#pragma once

#include <QString>

namespace tolv {

// The program directory and the fixed tree under it ("VESK/VESK.ini",
// "VESK/BD/TOLV.FDB", "VESK/TEMP", the logs). The root is TOLV_HOME when set,
// else the directory of the running executable; a front end may override it.
namespace ProgramDirectory {

void setRoot(const QString &path);   // empty: back to TOLV_HOME / executable directory
QString root();                      // absolute, without a trailing separator

// A path under the root; `relative` uses "/" ("VESK/BD/TOLV.FDB").
QString path(const QString &relative);

QString configFile();    // VESK/VESK.ini
QString databaseFile();  // VESK/BD/TOLV.FDB
QString tempDir();       // VESK/TEMP (also reached as "VESK/Temp")
QString engineLockDir(); // VESK/LOCK: the embedded engine's lock files (never emptied by the program)
QString errorLog();      // LogErro.log
QString sqlLog();        // VESKBD.log

} // namespace ProgramDirectory

// Deletes every file directly inside `dir` (sub-directories are left alone) and
// creates the directory when it is missing. Links are never followed: a link
// inside is removed itself, and when `dir` itself is a link nothing is deleted.
// Failures are not reported.
void EsvaziarDiretorio(const QString &dir);

// Empties the scratch directory VESK/TEMP (creating it when missing), only when
// it is a real directory inside the program directory: when VESK or VESK/TEMP
// leads elsewhere through a link, nothing is deleted.
void EsvaziarDiretorioTemporario();

} // namespace tolv
