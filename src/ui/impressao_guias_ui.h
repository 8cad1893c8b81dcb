#pragma once

#include "core/chave_vinculo.h"
#include "guides/guia_empresa.h"

#include <QStringList>

class QWidget;

namespace tolv {

class TDBUtils;
class TGuiaTrabalhador;

// Screens print guides through these: each builds the report, shows a failure as
// a message with the screen's prefix, or opens the preview.

// The totalling guides of the list, ordered by a guide column.
void VisualizarGuias(TDBUtils &banco, const TListaDadoEmpresa &lista, const QString &ordem, const QString &prefixo,
                     QWidget *parent = nullptr);

// Worker statements of a guide: its lines whose keys are listed, or all of them.
void VisualizarComprovantes(TDBUtils &banco, const QString &codigo, const QStringList &chaves, const QString &ordem,
                            const QString &prefixo, QWidget *parent = nullptr);

// "Imprimir Guia Processada" of a link: its statement, or prefix + "0434" when
// the link has no paid and processed guide line. False when nothing was shown
// in the preview.
bool ImprimirGuiaProcessada(TDBUtils &banco, const ChaveVinculo &chave, const QString &prefixo,
                            QWidget *parent = nullptr);

} // namespace tolv
