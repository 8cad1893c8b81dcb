#pragma once

// A valid payroll import file "TOLV.RE" of N employers with M workers each
// (complement records, both inscription types, every notice type, alimony, bank
// data, agreements, workers with links in two employers), the reference rows a
// fresh database needs to accept it (pro-rata edital, business days, simplified
// indices) and, for comparison, the same rows as plain INSERTs.

#include "core/date.h"

#include <QStringList>

namespace tolv {

// Every date of a generated file is measured against this edital and pay date.
inline const Date kEditalFolhaGerada = Date::fromYmd(2018, 3, 1);
inline const Date kPagamentoFolhaGerada = Date::fromYmd(2018, 3, 12);

struct FolhaGerada {
    QStringList Linhas;     // the file's 360-character lines
    QStringList Insercoes;  // the same rows as INSERT statements, each ended by ";"
    QStringList Indices;    // the reference rows a fresh database needs, each ended by ";"
    int Vinculos = 0;
    int LinhasComplemento = 0;
};

FolhaGerada GerarFolha(int empregadores, int trabalhadoresPorEmpregador, unsigned semente = 20180312);

} // namespace tolv
