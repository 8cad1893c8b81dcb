#include "frm_importa_indices.h"

#include "frm_prog_importa.h"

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
    selectFile(kNomePacoteIndicesAlternativo);
}

void TDialogoPacoteIndices::accept()
{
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
    return NomePacoteIndicesAceito(pacote) && ImportarPacoteIndices(parent, banco, pacote);
}

bool ImportarPacoteIndices(QWidget *parent, TDBUtils *banco, const QString &pacote)
{
    bool sucesso = false;
    TfrmProgImporta janela(parent, banco);
    janela.Configurar(TipoTarefa::ImportacaoIndices, kTituloImportacaoIndices, EtapasImportacaoIndices());
    janela.setWindowTitle(kTituloAplicacao);
    TabelaTratadores tratadores;
    tratadores.Registrar(TipoTarefa::ImportacaoIndices, [&sucesso](const EstadoTarefa &estado, Tarefa *) {
        sucesso = estado.sucesso && !estado.cancelado;
        // a cancelled run wrote nothing and says so by closing; anything else is one message
        if (estado.cancelado)
            return;
        const QString codigo = sucesso ? QStringLiteral("0074")
                               : estado.codigoResultado.isEmpty() ? QStringLiteral("0192")
                                                                  : estado.codigoResultado;
        TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("TI") + codigo, TipoMensagem::Informacao, {Botao::Ok});
    });
    janela.DefinirTratadores(std::move(tratadores));
    janela.Executar(std::make_unique<TarefaImportacaoIndices>(pacote, banco));
    return sucesso;
}

} // namespace tolv
