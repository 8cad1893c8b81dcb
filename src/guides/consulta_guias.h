#pragma once

// What the guide consultation lists: the stored guides with their totals, the
// workers of one guide, and the guides that hold a worker. Read-only; deleting
// guides lives with the participation tree, whose links follow the deletion.

#include "core/chave_vinculo.h"
#include "core/date.h"
#include "core/money.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace tolv {

class TDBUtils;
class TGuiaTrabalhador;

// Which guides the consultation shows.
enum class TipoConsultaGuia {
    Todas,         // every guide
    Processadas,   // processed by the bank (DT_PROCESSAMENTO set)
    Informativas,  // not processed yet
};

// "Processadas", "Informativas" or "" (every guide).
QString NomeTipoConsultaGuia(TipoConsultaGuia tipo);
// The inverse; nothing for any other text.
std::optional<TipoConsultaGuia> TipoConsultaGuiaDoNome(const QString &nome);

// One guide of the list.
struct GuiaConsultada {
    QString CodigoBarras;
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
    QString RazaoSocial;
    Date DataQuitacao = DataNula;      // day 0 when not paid
    Date DataRecolhimento = DataNula;
    Money ValorTotal;                  // the twenty amounts of every line; 0 without lines

    bool Processada() const { return DataQuitacao.serial() > 0; }
};

// One worker line of a guide.
struct TrabalhadorGuia {
    qint64 Pis = 0;
    QString Nome;
    Date Admissao = DataNula;
    int Categoria = 0;
    QString CodigoBarras;
    Money ValorTotal;
};

// The guides of the kind, ordered by name; with `pis` > 0 only those with a line
// of that worker. Nothing on a database failure.
std::optional<std::vector<GuiaConsultada>> ListarGuias(TDBUtils &banco, TipoConsultaGuia tipo, qint64 pis = 0);
// The lines of one guide, by name. Nothing on a database failure.
std::optional<std::vector<TrabalhadorGuia>> ListarTrabalhadoresGuia(TDBUtils &banco, const QString &codigoBarras);
// The lines of a worker in the guides of the kind (one per guide and link).
std::optional<std::vector<TrabalhadorGuia>> LocalizarLinhasPis(TDBUtils &banco, TipoConsultaGuia tipo, qint64 pis);

// A PIS typed into a search: its digits as a number; nothing when the text holds
// anything but digits (masks' dots and dashes aside) or is 0.
std::optional<qint64> PisDigitado(const QString &texto);

// The paid and processed guide line of a link, for printing its statement.
struct GuiaProcessadaVinculo {
    enum Resultado { Encontrada, SemGuia, ErroBanco };
    Resultado Situacao = SemGuia;
    std::unique_ptr<TGuiaTrabalhador> Linha;  // loaded on its first row when found
    QString Codigo;  // "0434" without a line, "0144" on a database failure
};
GuiaProcessadaVinculo BuscarGuiaProcessada(TDBUtils &banco, const ChaveVinculo &chave);

} // namespace tolv
