#pragma once

#include "core/reg_registro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The reader of the payroll import file: bytes in; the lines, the line register
// and what the file's structure and order say, as values. Nothing here touches a
// database: whoever runs the import logs the values and checks the fields.

namespace tolv {

// One inconsistency with the columns of the log row it becomes (kind 1).
struct InconsistenciaFolha {
    int Codigo = 0;
    int Linha = 0;         // 1-based; 0 for the file as a whole
    QString TipoRegistro;  // "00", "10", "40".."45", "90"; "" for the structure
    QString Conteudo;
    QString NomeTrabalhador, DataAdmissao, Categoria, Pis;
    QString RazaoSocialEmpresa, InscricaoEmpresa, TipoInscricaoEmpresa;
    QString RazaoSocialResponsavel, InscricaoResponsavel, TipoInscricaoResponsavel;

    friend bool operator==(const InconsistenciaFolha &, const InconsistenciaFolha &) = default;
};

// Progress and cancel while the structure is checked: `cancelado` is asked
// before every line (a cancelled read stops where it is), `avancar` called once
// per line of each of the two passes. Either may be empty.
struct AcompanhamentoLeitura {
    std::function<bool()> cancelado;
    std::function<void()> avancar;
};

struct FolhaLida {
    // The decoded lines, up to the last one with its "*" at 360 (blank lines or
    // anything after the end-of-file record are not part of the file).
    QStringList Linhas;
    // One entry per line: record type ("00".."90") and whom the line names. Filled
    // up to the first line the structure refused.
    TArrRegRegistro Registros;
    // The structure check's finding (0385, 0113 or 0135); the file goes no further.
    QVector<InconsistenciaFolha> Estrutura;
    // What the order of the lines says, line by line in file order (the end
    // record's 0010, then 0232, 0386, 0349, 0359); only with a sound structure.
    QVector<InconsistenciaFolha> Ordem;
    // Index of the first line whose order is wrong: the field checks stop there
    // (that line's fields are not examined either); -1 when none is.
    int PrimeiraFalhaOrdem = -1;
    bool Cancelado = false;

    int Quantidade() const { return int(Linhas.size()); }
    bool EstruturaValida() const { return !Cancelado && Estrutura.isEmpty(); }
    // The record type of line `indice` (after a sound structure).
    int Tipo(int indice) const;

    // An inconsistency of line `indice` (0-based) in that line's context: the
    // header, the trailer, the employer, or the worker with `tipoRegistro`
    // (default: the line's own type); always with the responsible party of entry 0.
    InconsistenciaFolha Na(int indice, int codigo, const QString &conteudo, int tipoRegistro = -1) const;
};

// The lines of a file's bytes (Windows-1252, any line break) with the trailing
// ones that lack their "*" dropped.
QStringList LinhasFolha(const QByteArray &conteudo);

// Checks the structure of the lines (at least four: 00, 10, 40 first, 90 last;
// each line 360 characters of a known record type; a 10 followed by a 40, a worker
// record by a worker record, a 10 or the 90; one 00, one 90), fills the line
// register and, when the structure holds, checks the order of employers and
// workers. Any bytes are safe: short, long or odd lines only yield findings.
FolhaLida LerFolha(QStringList linhas, const AcompanhamentoLeitura &acompanhamento = {});
FolhaLida LerFolha(const QByteArray &conteudo, const AcompanhamentoLeitura &acompanhamento = {});

} // namespace tolv
