/*
 * Builds and drives the modal run window: a grid of up to kMaximoEtapas step rows, each with a
 * running mark, a done mark and a caption, then a progress bar and a Cancel button. The
 * constructor connects the runner's signals to private slots, so every visible change follows what
 * the runner emits. Callers call Configurar, and optionally DefinirTratadores and
 * PermitirCancelar, then Executar, which stores the job and enters exec. The job only starts in
 * showEvent, once the window is on screen. Closing is refused while the runner reports a job
 * running, and the runner's end signal accepts the window, which lets Executar return.
 */
#include "frm_prog_importa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolv {

namespace {

// Side in pixels of both step marks; each grid row is given 4 pixels more than this.
constexpr int kIcone = 16;

// Small step marks drawn here rather than shipped as image files.
QPixmap IconeEmAndamento()
{
    QPixmap p(kIcone, kIcone);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath seta;
    // A filled triangle pointing right, with corners at (4,2), (13,8) and (4,14), drawn on a
    // transparent 16-pixel square.
    seta.moveTo(4, 2);
    seta.lineTo(13, 8);
    seta.lineTo(4, 14);
    seta.closeSubpath();
    g.fillPath(seta, QColor(0x1f, 0x5f, 0xbf));
    return p;
}

// A check mark drawn as a 2.5-pixel, round-capped polyline inside the same transparent 16-pixel
// square.
QPixmap IconeConcluida()
{
    QPixmap p(kIcone, kIcone);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPen caneta(QColor(0x1e, 0x8c, 0x3a), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(caneta);
    g.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return p;
}

QLabel *NovaImagem(QWidget *pai, const QPixmap &pixmap, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setPixmap(pixmap);
    // The fixed size makes the two marks of a row lie exactly over each other in the cell they
    // share.
    l->setFixedSize(kIcone, kIcone);
    return l;
}

} // namespace

TfrmProgImporta::TfrmProgImporta(QWidget *parent, TDBUtils *banco)
    : QDialog(parent)
    , m_executor(std::make_unique<ExecutorTarefa>(banco))
{
    setObjectName(QStringLiteral("frmProgImporta"));
    setModal(true);
    // The custom hint leaves only a title and a close box. The close box is still stopped by
    // closeEvent while a job runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    // Column 1, the captions, takes all extra width, so column 0 stays as wide as an icon.
    grade->setColumnStretch(1, 1);
    const QPixmap andamento = IconeEmAndamento();
    const QPixmap concluida = IconeConcluida();
    for (int i = 0; i < kMaximoEtapas; ++i) {
        Etapa &e = m_etapas[size_t(i)];
        // Names are numbered from 1, to match the 1-based step numbers the runner emits: i = 0
        // gives imgEmAndamento1, imgConcluida1 and lblEtapa1.
        const QString n = QString::number(i + 1);
        e.emAndamento = NovaImagem(this, andamento, QStringLiteral("imgEmAndamento") + n);
        e.concluida = NovaImagem(this, concluida, QStringLiteral("imgConcluida") + n);
        e.legenda = new QLabel(this);
        e.legenda->setObjectName(QStringLiteral("lblEtapa") + n);
        // Both marks share one cell; only one of them is ever visible.
        grade->addWidget(e.emAndamento, i, 0);
        grade->addWidget(e.concluida, i, 0);
        grade->addWidget(e.legenda, i, 1);
        grade->setRowMinimumHeight(i, kIcone + 4);
    }
    raiz->addLayout(grade);

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setTextVisible(true);
    raiz->addWidget(m_gauge);

    auto *rodape = new QHBoxLayout;
    m_lblProgresso = new QLabel(this);
    m_lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    rodape->addWidget(m_lblProgresso, 1);
    m_btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With auto-default off, Enter does not press Cancel.
    m_btnCancelar->setAutoDefault(false);
    rodape->addWidget(m_btnCancelar);
    raiz->addLayout(rodape);
    setMinimumWidth(420);

    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmProgImporta::aoCancelar);
    connect(m_executor.get(), &ExecutorTarefa::etapaIniciada, this, &TfrmProgImporta::marcarEmAndamento);
    connect(m_executor.get(), &ExecutorTarefa::etapaConcluida, this, &TfrmProgImporta::marcarConcluida);
    connect(m_executor.get(), &ExecutorTarefa::progressoAlterado, this, &TfrmProgImporta::aoProgredir);
    connect(m_executor.get(), &ExecutorTarefa::cancelamentoDisponivel, this,
            [this](bool d) { m_btnCancelar->setEnabled(d && m_permitirCancelar); });
    connect(m_executor.get(), &ExecutorTarefa::execucaoTerminada, this, &TfrmProgImporta::aoTerminarExecucao);
    connect(m_executor.get(), &ExecutorTarefa::tarefaEncerrada, this, &TfrmProgImporta::aoEncerrar);

    // Runs once with the default kind, an empty title and no captions, so every mark and caption
    // starts hidden and the gauge shows 0 of 1.
    Configurar(m_tipo, QString(), {});
}

TfrmProgImporta::~TfrmProgImporta()
{
    // Pops the busy cursor if it is still pushed, so the application's cursor stack stays
    // balanced.
    restaurarCursor();
    // The runner (a member) cancels and joins a job still running.
}

void TfrmProgImporta::Configurar(TipoTarefa tipo, const QString &titulo, const QStringList &etapas)
{
    m_tipo = tipo;
    setWindowTitle(titulo);
    for (int i = 0; i < kMaximoEtapas; ++i) {
        Etapa &e = m_etapas[size_t(i)];
        e.emAndamento->hide();
        e.concluida->hide();
        // QStringList::value gives an empty string past the end of the list, so with two captions
        // steps 3 and 4 stay hidden.
        const QString legenda = etapas.value(i);
        e.legenda->setText(legenda);
        e.legenda->setVisible(!legenda.isEmpty());
    }
    // A range of 0..1 with value 0 shows an empty bar; a 0..0 range would make the bar show a busy
    // indicator instead.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_lblProgresso->setText(QStringLiteral("Aguarde..."));
    m_lblProgresso->show();
}

void TfrmProgImporta::DefinirTratadores(TabelaTratadores tratadores)
{
    m_executor->DefinirTratadores(std::move(tratadores));
}

void TfrmProgImporta::PermitirCancelar(bool permitir)
{
    m_permitirCancelar = permitir;
    // While a job runs, Cancel depends on whether the job can be cancelled now; when no job runs,
    // the permission alone decides.
    m_btnCancelar->setEnabled(permitir && (!m_executor->EmExecucao() || m_executor->PodeCancelar()));
}

TfrmProgImporta::SituacaoEtapa TfrmProgImporta::Situacao(int etapa) const
{
    // Steps are numbered from 1 to kMaximoEtapas; any other number reads as hidden.
    if (etapa < 1 || etapa > kMaximoEtapas)
        return SituacaoEtapa::Oculta;
    const Etapa &e = m_etapas[size_t(etapa - 1)];
    // The done mark is checked first; the slots keep at most one of the two marks shown.
    if (!e.concluida->isHidden())
        return SituacaoEtapa::Concluida;
    if (!e.emAndamento->isHidden())
        return SituacaoEtapa::EmAndamento;
    return SituacaoEtapa::Oculta;
}

EstadoTarefa TfrmProgImporta::Executar(std::unique_ptr<Tarefa> tarefa)
{
    // A null job, or a call made while another job runs, starts nothing and only returns the
    // current state.
    if (!tarefa || m_executor->EmExecucao())
        return m_executor->Estado();
    m_pendente = std::move(tarefa);
    // exec shows the window, whose showEvent hands m_pendente to the runner. exec returns once
    // aoEncerrar accepts the window or the window is hidden.
    exec();
    // A window closed before it was ever shown never started its job.
    m_pendente.reset();
    return m_executor->Estado();
}

void TfrmProgImporta::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only a show with a pending job starts it; later show events find m_pendente already moved
    // out.
    if (!m_pendente)
        return;
    m_btnCancelar->setEnabled(m_permitirCancelar);
    // The flag keeps at most one override cursor pushed, so restaurarCursor pops it exactly once.
    if (!m_cursorOcupado) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorOcupado = true;
    }
    m_executor->Iniciar(std::move(m_pendente));
}

void TfrmProgImporta::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the close box and Alt+F4 from closing the window during a run.
    if (m_executor->EmExecucao()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmProgImporta::reject()
{
    // Escape arrives here; returning early keeps the window open while the job runs.
    if (m_executor->EmExecucao())
        return;
    QDialog::reject();
}

void TfrmProgImporta::marcarEmAndamento(int etapa)
{
    if (etapa < 1 || etapa > kMaximoEtapas)
        return;
    Etapa &e = m_etapas[size_t(etapa - 1)];
    e.concluida->hide();
    e.emAndamento->show();
    // A step with an empty caption gets its running mark but keeps its caption hidden.
    if (!e.legenda->text().isEmpty())
        e.legenda->show();
}

void TfrmProgImporta::marcarConcluida(int etapa)
{
    if (etapa < 1 || etapa > kMaximoEtapas)
        return;
    Etapa &e = m_etapas[size_t(etapa - 1)];
    e.emAndamento->hide();
    e.concluida->show();
}

void TfrmProgImporta::aoProgredir(int posicao, int maximo)
{
    // A maximum below 1 becomes 1, so the bar never turns into a busy indicator, and the position
    // is clamped into range. For example, (7, 0) gives 1 of 1 and (-3, 10) gives 0 of 10.
    const int max = std::max(maximo, 1);
    m_gauge->setRange(0, max);
    m_gauge->setValue(std::clamp(posicao, 0, max));
}

void TfrmProgImporta::aoCancelar()
{
    // Nothing happens when cancelling is not allowed or the runner refuses. Otherwise Cancel is
    // disabled so the request is made only once.
    if (!m_permitirCancelar || !m_executor->Cancelar())
        return;
    m_btnCancelar->setEnabled(false);
    m_lblProgresso->setText(QStringLiteral("Cancelando..."));
}

void TfrmProgImporta::aoTerminarExecucao()
{
    // The cursor is restored before any warning box opens, so the box is not shown under a busy
    // cursor.
    restaurarCursor();
    m_btnCancelar->setEnabled(false);
    mostrarAvisos(m_executor->Estado().avisos);
    // The payroll import's messages come without the window behind them.
    if (m_executor->Estado().tipo == TipoTarefa::ImportacaoFolha && m_executor->Estado().sucesso)
        hide();
}

void TfrmProgImporta::mostrarAvisos(const QStringList &avisos)
{
    if (avisos.isEmpty())
        return;
    constexpr int kListados = 20;
    // Only the first 20 warnings go in the body, plus a count of the rest. With 23 warnings, 20
    // are listed and "... e mais 3 aviso(s)." is added; the detailed text holds all of them.
    QString texto = avisos.mid(0, kListados).join(QLatin1Char('\n'));
    if (avisos.size() > kListados)
        texto += QStringLiteral("\n... e mais %1 aviso(s).").arg(avisos.size() - kListados);
    QMessageBox caixa(QMessageBox::Warning, windowTitle(), QStringLiteral("Concluído com avisos:"), QMessageBox::Ok, this);
    caixa.setObjectName(QStringLiteral("msgAvisos"));
    caixa.setInformativeText(texto);
    caixa.setDetailedText(avisos.join(QLatin1Char('\n')));
    caixa.exec();
}

void TfrmProgImporta::aoEncerrar()
{
    // Hiding a dialog already ends its exec, so a window hidden after a successful payroll import
    // only has its result set to Accepted.
    if (isVisible())
        accept();
    else
        setResult(QDialog::Accepted);
}

void TfrmProgImporta::restaurarCursor()
{
    // Pairs with the single push in showEvent.
    if (m_cursorOcupado) {
        QApplication::restoreOverrideCursor();
        m_cursorOcupado = false;
    }
}

} // namespace tolv
