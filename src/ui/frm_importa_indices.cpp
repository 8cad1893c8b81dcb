/*
 * Lets the user choose an index package and import it. TDialogoPacoteIndices limits which file may
 * close the chooser, and ImportarIndicesFgts runs the chooser and then hands the chosen path to
 * ImportarPacoteIndices. That function runs the import operation in the run window and shows one
 * closing message built from the result. True comes back only when the run finished, was not
 * cancelled and reports success.
 */
#include "frm_importa_indices.h"

#include "operation_runner.h"

#include "core/utilitarios.h"
#include "maintenance/pacote_indices.h"
#include "maintenance/tarefa_importacao_indices.h"

#include <QFileInfo>

namespace tolv {

TDialogoPacoteIndices::TDialogoPacoteIndices(QWidget *parent) : QFileDialog(parent, kTituloDialogoIndices)
{
    setObjectName(QStringLiteral("dlgOpen"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(QStringLiteral("Arquivos de importação (*.zip)"));
    setDefaultSuffix(QStringLiteral("zip"));
    // Preselects the alternative package name, so accepting at once works when that file is in the
    // opening folder.
    selectFile(kNomePacoteIndicesAlternativo);
}

void TDialogoPacoteIndices::accept()
{
    // With nothing selected, value(0) gives an empty path, which is neither a folder nor an
    // accepted name, so the dialog stays open.
    const QString escolhido = selectedFiles().value(0);
    // a folder typed in the name box is entered, as the dialog always does
    if (QFileInfo(escolhido).isDir() || NomePacoteIndicesAceito(escolhido))
        QFileDialog::accept();
}

bool ImportarIndicesFgts(QWidget *parent, TDBUtils *banco)
{
    TDialogoPacoteIndices dialogo(parent);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    const QString pacote = dialogo.selectedFiles().value(0);
    // The name is checked again before importing; a rejected name returns false without running
    // anything.
    return NomePacoteIndicesAceito(pacote) && ImportarPacoteIndices(parent, banco, pacote);
}

bool ImportarPacoteIndices(QWidget *parent, TDBUtils *banco, const QString &pacote)
{
    OperacaoImportacaoIndices importacao(pacote, banco);
    const Outcome<ResultadoImportacaoIndices> o = RunOperation(importacao, parent, banco);
    // a cancelled run wrote nothing and says so by closing; an error was reported
    if (o.how != Outcome<ResultadoImportacaoIndices>::How::Done || o.result->Cancelado)
        return false;
    const bool sucesso = o.result->Sucesso();
    // The message is shown for success and failure alike; only the return value tells them apart.
    TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("TI") + CodigoFinalImportacaoIndices(*o.result),
                                              TipoMensagem::Informacao, {Botao::Ok});
    return sucesso;
}

} // namespace tolv
