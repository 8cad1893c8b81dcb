#pragma once

#include "core/db_utils.h"

#include <QFileDialog>
#include <QString>

namespace tolv {

// The chooser of the index package: closes only on an existing file named
// "IndicesTOLV.zip" exactly or "IND_TOLV.zip" in any letter case.
class TDialogoPacoteIndices : public QFileDialog {
    Q_OBJECT
public:
    explicit TDialogoPacoteIndices(QWidget *parent = nullptr);

public slots:
    void accept() override;
};

inline const QString kTituloDialogoIndices = QStringLiteral("Importar arquivo de índice...");

// The menu's index import: the chooser, then the import in the run window, then
// one message ("TI0074", "TI0192" or "TI0227"). True when the tables were
// replaced (the caller rebuilds what shows the movement).
bool ImportarIndicesFgts(QWidget *parent, TDBUtils *banco);
// The same for a package already chosen.
bool ImportarPacoteIndices(QWidget *parent, TDBUtils *banco, const QString &pacote);

} // namespace tolv
