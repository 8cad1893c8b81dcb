#pragma once

#include "report/relatorio.h"

#include <QDateTime>

namespace tolv {

// Base of every listing: portrait on Letter paper, or landscape on A4, with the
// page header every listing shares: logo, centred title, "DATA:", "HORA:",
// "PAG: nnn/NNN" and the version line. A listing adds its own items to the
// header below `AlturaCabecalhoBase()` (raising `cabecalhoPagina.altura`) and
// fills the other bands.
class RelPadrao : public Relatorio {
public:
    explicit RelPadrao(bool paisagem = false);

    // "Versão do Aplicativo: " + the version with its date.
    void DefinirVersao(const QString &versaoComData);
    QString linhaVersao;
    QDateTime momento = QDateTime::currentDateTime();   // date and time the header shows

    static double AlturaCabecalhoBase() { return 15; }
    // "001/003": page and page count of the current pass.
    QString TextoPagina() const;
};

class RelPadraoPaisagem : public RelPadrao {
public:
    RelPadraoPaisagem() : RelPadrao(true) {}
};

} // namespace tolv
