/*
 * Shows the balance complements of one worker link and lets the user add, delete and simulate
 * them. `CarregarTela` reads the link's complement rows and sorts them into three tabs by
 * complement type 1 to 3, then fills the rescission balance totals. `Exibir` stores the tree node
 * and the edit flag that every action reads, so it must run before any button is used. `m_prefixo`
 * follows the current tab and prefixes message codes. `TfrmAdicionarCompetencia` validates a new
 * month, year and remuneration, and the frame inserts the line only when the dialog has filled
 * both result texts.
 */
#include "frm_dados_complementares.h"

#include "campos_tela.h"
#include "cursor_ocupado.h"

#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "movement/operacao_calculo.h"
#include "registration/complemento_saldo.h"
#include "registration/rescisao.h"

#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolv {

namespace {

// Message prefixes in tab order: index i is the tab for complement type i+1. Callers clamp the tab
// index with qBound, so an index of -1 (no current tab) maps to the first prefix.
const QString kPrefixos[3] = {QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45")};

// Formats through double with two decimals in Brazilian Portuguese, which uses a comma for
// decimals and periods for grouping: 1234.5 becomes "1.234,50".
QString Valor(Money v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

// Builds a read-only, right-aligned total field that starts with the default Money formatted. The
// object name lets the field be found by name.
QLineEdit *Total(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(Valor(Money()));
    return e;
}

// The simulation of one link: its four parcels.
void MostrarSimulacao(QWidget *pai, const ResultadoCalculoMovimento &r)
{
    QDialog janela(pai);
    janela.setObjectName(QStringLiteral("frmSimulacaoVinculo"));
    janela.setWindowTitle(QStringLiteral("Simulação"));
    auto *v = new QVBoxLayout(&janela);
    auto *grade = new QTableWidget(0, 6, &janela);
    grade->setObjectName(QStringLiteral("grdSimulacao"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Depósito"), QStringLiteral("JAM"),
                                      QStringLiteral("Multa"), QStringLiteral("Contribuição"), QStringLiteral("Total")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    for (const CalculoVinculo &c : r.Vinculos) {
        for (const ParcelaCalculo &p : c.Parcelas) {
            const int l = grade->rowCount();
            grade->insertRow(l);
            // The "Contribuição" column shows the contribution plus its fine, not the contribution
            // alone.
            const QStringList textos = {QString::number(p.Codigo), Valor(p.Deposito), Valor(p.Jam), Valor(p.Multa),
                                        Valor(p.Contribuicao + p.MultaContribuicao), Valor(p.TotalParcela)};
            for (int i = 0; i < textos.size(); ++i)
                grade->setItem(l, i, new QTableWidgetItem(textos[i]));
        }
    }
    v->addWidget(grade);
    // Only the first link's total is shown; with no links the default Money is shown. Any
    // uncalculated link replaces the total with a notice.
    const Money total = r.Vinculos.empty() ? Money() : r.Vinculos.front().Total;
    v->addWidget(new QLabel(r.NaoCalculados > 0 ? QStringLiteral("O vínculo não pôde ser calculado.")
                                                : QStringLiteral("Total: ") + Valor(total),
                            &janela));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), &janela);
    QObject::connect(fechar, &QPushButton::clicked, &janela, &QDialog::accept);
    v->addWidget(fechar, 0, Qt::AlignRight);
    janela.resize(620, 240);
    janela.exec();
}

} // namespace

// ---------------------------------------------------------------------------
// Competence dialog

TfrmAdicionarCompetencia::TfrmAdicionarCompetencia(const NovoComplemento &linha, const QString &prefixo,
                                                   TDBUtils *banco, const std::function<QDate()> &hoje, QWidget *parent)
    : QDialog(parent), m_linha(linha), m_prefixo(prefixo), m_banco(banco)
{
    setObjectName(QStringLiteral("frmAdicionarCompetencia"));
    setWindowTitle(QStringLiteral("Adicionar Competência"));
    setModal(true);
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    for (int m = 1; m <= 12; ++m)
        cmbMes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // With no selection, currentText is empty, so a month never picked reaches
    // ValidarNovoComplemento as "".
    cmbMes->setCurrentIndex(-1);
    cmbAno = new QComboBox(this);
    cmbAno->setObjectName(QStringLiteral("cmbAno"));
    // When `hoje` is set it supplies the date; otherwise the system date is used. The year list
    // runs from 1967 up to that date's year.
    const int ultimo = (hoje ? hoje() : QDate::currentDate()).year();
    for (int a = 1967; a <= ultimo; ++a)
        cmbAno->addItem(QString::number(a));
    cmbAno->setCurrentIndex(-1);
    edtRemuneracao = new TValorEdit(this);
    edtRemuneracao->setObjectName(QStringLiteral("edtRemuneracao"));

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Mês:"), this), 0, 0);
    g->addWidget(cmbMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ano:"), this), 0, 2);
    g->addWidget(cmbAno, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Remuneração:"), this), 1, 0);
    g->addWidget(edtRemuneracao, 1, 1, 1, 3);
    auto *salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(salvar);
    b->addWidget(cancelar);
    g->addLayout(b, 2, 0, 1, 4);
    connect(salvar, &QPushButton::clicked, this, &TfrmAdicionarCompetencia::btnSalvarClick);
    connect(cancelar, &QPushButton::clicked, this, &TfrmAdicionarCompetencia::btnCancelarClick);
}

// Copies the inputs into `m_linha` and validates them. `Competencia()` and `Remuneracao()` are
// filled only on success, and `btnAdicionarClick` relies on that to tell a save from a cancel.
void TfrmAdicionarCompetencia::btnSalvarClick()
{
    m_linha.Mes = cmbMes->currentText();
    m_linha.Ano = cmbAno->currentText();
    m_linha.Remuneracao = edtRemuneracao->Valor();
    // The inner scope restores the cursor before any message box appears.
    QString codigo;
    {
        CursorOcupado ocupado;
        codigo = ValidarNovoComplemento(m_banco, m_linha);
    }
    if (!codigo.isEmpty()) {
        // Codes 0278, 0279 and 0274 are shown as information; any other code is shown as an error.
        // Focus then moves to the field tied to the code, with the month combo as the fallback.
        const bool informacao = codigo == QLatin1String("0278") || codigo == QLatin1String("0279")
                                || codigo == QLatin1String("0274");
        TUtilitarios::Instancia().MostrarMensagem(CodigoComPrefixo(m_prefixo, codigo),
                                                  informacao ? TipoMensagem::Informacao : TipoMensagem::Erro,
                                                  {Botao::Ok});
        if (codigo == QLatin1String("0279"))
            cmbAno->setFocus(Qt::OtherFocusReason);
        else if (codigo == QLatin1String("0274"))
            edtRemuneracao->setFocus(Qt::OtherFocusReason);
        else
            cmbMes->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The month and year come from the combo texts, e.g. "03" and "1999" give "03/1999", the form
    // that `btnExcluirClick` later splits on '/'.
    m_competencia = m_linha.Mes + QLatin1Char('/') + m_linha.Ano;
    m_remuneracao = Valor(m_linha.Remuneracao);
    accept();
}

// Clears the results so the caller sees empty texts and inserts nothing, and resets the inputs.
void TfrmAdicionarCompetencia::btnCancelarClick()
{
    m_competencia.clear();
    m_remuneracao.clear();
    cmbMes->setCurrentIndex(-1);
    cmbAno->setCurrentIndex(-1);
    edtRemuneracao->setValue(0);
    reject();
}

// ---------------------------------------------------------------------------
// Complement frame

TfrmDadosComplementares::TfrmDadosComplementares(TArvore *arvore, QWidget *parent, TDBUtils *banco)
    : TFramePadrao(parent, banco), m_arvore(arvore)
{
    setObjectName(QStringLiteral("frmDadosComplementares"));
    m_prefixo = kPrefixos[0];
    // `btnAdicionarClick` runs the dialog through this callable rather than calling exec directly,
    // so replacing the callable changes how the dialog is run.
    m_executarDialogo = [](TfrmAdicionarCompetencia &d) { return d.exec(); };
    setWindowTitle(QStringLiteral("Complemento de Saldo do Trabalhador"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(windowTitle(), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblInsc_Razao2"));
    lblTrabalhador = new QLabel(this);
    lblTrabalhador->setObjectName(QStringLiteral("lblPIS_Nome"));
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    cab->addWidget(lblEmpresa, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Trabalhador"), this), 1, 0);
    cab->addWidget(lblTrabalhador, 1, 1);
    cab->setColumnStretch(1, 1);
    v->addLayout(cab);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("pgcComplemento"));
    // The name and title arrays run in parallel with `m_grades`, `m_totais` and `kPrefixos`: index
    // i is tab i and complement type i+1.
    const char *nomesGrade[3] = {"grdNRecolhida", "grdNProcessada", "grdNIndividualizada"};
    const char *nomesTotal[3] = {"EdtTotNRecolhida", "EdtTotNProcessada", "EdtTotNIndividualizada"};
    const QString abas[3] = {QStringLiteral("Não Recolhidos"), QStringLiteral("Recolhidos e Não Processados"),
                             QStringLiteral("Recolhidos e Não Individualizados")};
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 3; ++i) {
        auto *pagina = new QWidget(m_abas);
        auto *pv = new QVBoxLayout(pagina);
        auto *grade = new QTableWidget(0, 3, pagina);
        grade->setObjectName(QLatin1String(nomesGrade[i]));
        grade->setHorizontalHeaderLabels({QStringLiteral("Mês da Competência"), QStringLiteral("Valor da Remuneração"),
                                          QStringLiteral("Valor FGTS Trabalhador")});
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->verticalHeader()->hide();
        grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grade->setFont(fixa);
        pv->addWidget(grade, 1);
        auto *linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(new QLabel(QStringLiteral("Total:"), pagina));
        m_totais[i] = Total(pagina, nomesTotal[i]);
        linha->addWidget(m_totais[i]);
        pv->addLayout(linha);
        m_grades[i] = grade;
        m_abas->addTab(pagina, abas[i]);
    }
    v->addWidget(m_abas, 1);

    auto *g = new QGridLayout;
    EdtSaldoResc = Total(this, "EdtSaldoResc");
    edtTotSaldoResc = Total(this, "edtTotSaldoResc");
    edtTotalDepositoVESK = Total(this, "edtTotalDepositoVESK");
    lblTotalDepositoVESK = new QLabel(QStringLiteral("Total Depósito + JAM da TOLV:"), this);
    lblTotalDepositoVESK->setObjectName(QStringLiteral("lblTotalDepositoVESK"));
    g->addWidget(new QLabel(QStringLiteral("Saldo Base para Fins Rescisórios + JAM atualizado:"), this), 0, 0);
    g->addWidget(EdtSaldoResc, 0, 1);
    g->addWidget(lblTotalDepositoVESK, 1, 0);
    g->addWidget(edtTotalDepositoVESK, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Total do Saldo Base para Fins Rescisórios :"), this), 2, 0);
    g->addWidget(edtTotSaldoResc, 2, 1);
    v->addLayout(g);
    lblInfComplemento = new QLabel(
        QStringLiteral("Para o fechamento o valor do saldo base para fins rescisórios será corrigido até a data de "
                       "recolhimento e acrescido dos depósitos + JAM da TOLV"),
        this);
    lblInfComplemento->setObjectName(QStringLiteral("lblInfComplemento"));
    lblInfComplemento->setWordWrap(true);
    v->addWidget(lblInfComplemento);

    btnSimulacao = new QPushButton(QStringLiteral("&Simulação"), this);
    btnSimulacao->setObjectName(QStringLiteral("btnSimulacao"));
    btnAdicionar = new QPushButton(QStringLiteral("&Novo Complemento"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    m_btnExcluir = new QPushButton(QStringLiteral("Excl&uir"), this);
    m_btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {btnSimulacao, btnAdicionar, m_btnExcluir}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    connect(btnSimulacao, &QPushButton::clicked, this, &TfrmDadosComplementares::btnSimulacaoClick);
    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmDadosComplementares::btnAdicionarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TfrmDadosComplementares::btnExcluirClick);
    // A tab change keeps the message prefix in step with the tab and re-checks the delete button,
    // since each grid may hold only the blank row.
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int aba) {
        m_prefixo = kPrefixos[qBound(0, aba, 2)];
        ajustarExcluir();
    });
}

QTableWidget *TfrmDadosComplementares::gradeAtiva() const { return m_grades[qBound(0, m_abas->currentIndex(), 2)]; }

// Delete is enabled only in edit mode and when the active grid's first cell has text. The blank
// row that `CarregarTela` adds to an empty grid therefore counts as no data.
void TfrmDadosComplementares::ajustarExcluir()
{
    QTableWidget *g = gradeAtiva();
    m_btnExcluir->setEnabled(m_edicao && g->rowCount() > 0 && g->item(0, 0) && !g->item(0, 0)->text().isEmpty());
}

void TfrmDadosComplementares::Exibir(const TRecArvore &no, bool edicao)
{
    m_no = no;
    m_edicao = edicao;
    CarregarTela();
}

void TfrmDadosComplementares::CarregarTela()
{
    // Clears all three grids and their sums before reloading, so repeated calls never pile up
    // rows.
    m_prefixo = kPrefixos[qBound(0, m_abas->currentIndex(), 2)];
    for (int i = 0; i < 3; ++i) {
        m_somas[i] = Money();
        m_grades[i]->setRowCount(0);
    }
    const TRecArvore *pai = m_arvore ? m_arvore->Buscar(m_no.Pai) : nullptr;
    // A type 1 inscription is padded to 14 digits and shown with the CNPJ mask; other types are
    // padded to 12 digits without a mask. The company name comes from the node's parent, and the
    // text after " - " is empty when the tree or the parent is missing.
    const QString inscricao = CompletarZeros(QString::number(m_no.Inscricao), m_no.TipoInscricao == 1 ? 14 : 12);
    lblEmpresa->setText((m_no.TipoInscricao == 1 ? MascararCnpj(inscricao) : inscricao) + QStringLiteral(" - ")
                        + (pai ? pai->Texto : QString()));
    lblTrabalhador->setText(MascararPis(CompletarZeros(QString::number(m_no.Pis), 11)) + QStringLiteral(" - ")
                            + m_no.Texto);

    const ChaveVinculo k = m_no.Chave();
    TComplementoSaldo linhas(Banco());
    linhas.NU_TIPO_INSO_EMPRA = qint16(k.TipoInscricao);
    linhas.NU_INSCRICAO = k.Inscricao;
    linhas.NU_PIS = k.Pis;
    linhas.NU_CATEGORIA = qint16(k.Categoria);
    linhas.DT_ADMISSAO_VINCULO = k.Admissao;
    // Each row goes to the grid for its trimmed NU_COMPLEMENTO. Values outside 1 to 3, including
    // text that does not parse, are skipped.
    if (linhas.ListarDoVinculo()) {
        for (linhas.IrPrimeiro(); !linhas.Fim(); linhas.IrProximo()) {
            const int tipo = TextoParaInteiro(linhas.NU_COMPLEMENTO.trimmed());
            if (tipo < 1 || tipo > 3)
                continue;
            QTableWidget *g = m_grades[tipo - 1];
            const int l = g->rowCount();
            g->insertRow(l);
            // A month of "3" with year "1999" shows as "03/1999".
            const QStringList textos = {
                CompletarZeros(linhas.MM_COMPETENCIA.trimmed(), 2) + QLatin1Char('/') + linhas.AA_COMPETENCIA.trimmed(),
                Valor(linhas.VR_REMUNERACAO), Valor(linhas.VR_DEPOSITO)};
            for (int c = 0; c < 3; ++c) {
                auto *item = new QTableWidgetItem(textos[c]);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                g->setItem(l, c, item);
            }
            // A tab's total sums the FGTS deposit column, not the remuneration.
            m_somas[tipo - 1] += linhas.VR_DEPOSITO;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // A grid left empty gets one blank row; both `ajustarExcluir` and `btnExcluirClick` read
        // an empty first cell as "no data".
        if (m_grades[i]->rowCount() == 0)
            m_grades[i]->setRowCount(1);  // one empty row
        m_totais[i]->setText(Valor(m_somas[i]));
    }

    const int estado = m_no.Estado;
    // State 1 enables simulation. States 2 and 3 count as closed: the deposit + JAM line is shown
    // and the correction notice is hidden.
    const bool fechado = estado == 2 || estado == 3;
    btnSimulacao->setEnabled(estado == 1);
    btnAdicionar->setEnabled(m_edicao);
    lblTotalDepositoVESK->setVisible(fechado);
    edtTotalDepositoVESK->setVisible(fechado);
    lblInfComplemento->setVisible(!fechado);
    TRescisao r(Banco());
    Money deposito, saldo;
    if (r.Localizar(k.TipoInscricao, k.Categoria, k.Admissao, k.Pis, k.Inscricao)) {
        if (fechado)
            deposito = r.VR_DEPOSITO_ANTERIOR_RESCISAO + r.VR_JAM_ANTERIOR_RESCISAO + r.VR_DEPOSITO_RESCISAO
                       + r.VR_JAM_RESCISAO + r.VR_DEPOSITO_AVISO_PREVIO + r.VR_JAM_AVISO_PREVIO;
        // A positive dissídio replaces the rescission balance plus JAM. For example, with no
        // dissídio, balance 100, JAM 10 and a complement deposit of 5, an open link gets a total
        // of 115; a closed link also adds the six deposit and JAM fields.
        saldo = r.VR_DISSIDIO > Money() ? r.VR_DISSIDIO : r.VR_SALDO_RESCISORIO + r.VR_JAM_SALDO_RESCISORIO;
        m_totalSaldo = r.VR_DEPOSITO_CMPLO_SALDO + saldo + (fechado ? deposito : Money());
    } else {
        // With no rescission record, the deposit and balance fields show the default Money, and so
        // does the total.
        m_totalSaldo = Money();
    }
    edtTotalDepositoVESK->setText(Valor(deposito));
    EdtSaldoResc->setText(Valor(saldo));
    edtTotSaldoResc->setText(Valor(m_totalSaldo));
    ajustarExcluir();
}

// Checks permission first; a non-empty code is the message to show, after which focus is handed
// back to the tree. The complement type is the tab index plus one.
void TfrmDadosComplementares::btnAdicionarClick()
{
    const int aba = qBound(0, m_abas->currentIndex(), 2);
    m_prefixo = kPrefixos[aba];
    const QString permissao =
        PermitirComplemento(Banco(), m_no.Chave(), ConfiguracaoGlobal().DataPagamento.isRealDate());
    if (!permissao.isEmpty()) {
        Mostrar(permissao, TipoMensagem::Erro, {Botao::Ok});
        emit focarArvore();
        return;
    }
    NovoComplemento linha;
    linha.Chave = m_no.Chave();
    linha.Tipo = aba + 1;
    TfrmAdicionarCompetencia dialogo(linha, m_prefixo, Banco(), m_hoje, this);
    // The result of the run is ignored; the outcome is read from the dialog's result texts, which
    // stay empty unless Save passed validation.
    m_executarDialogo(dialogo);
    if (dialogo.Competencia().isEmpty() || dialogo.Remuneracao().isEmpty())
        return;
    QString codigo;
    {
        CursorOcupado ocupado;
        // The insert uses the line held in the dialog, which carries the validated month, year and
        // remuneration.
        codigo = IncluirComplemento(Banco(), dialogo.Linha());
    }
    // On success the screen is reloaded before message 0078, so the new row and totals are already
    // visible.
    if (codigo.isEmpty()) {
        CarregarTela();
        Mostrar(QStringLiteral("0078"), TipoMensagem::Informacao, {Botao::Ok});
        emit visualizacaoDefinida(true);
        return;
    }
    // Code 0372 takes two arguments: the padded month joined to the year (e.g. "031999") and the
    // configured edital date.
    if (codigo == QLatin1String("0372")) {
        const NovoComplemento &n = dialogo.Linha();
        TUtilitarios::Instancia().MostrarMensagem(
            CodigoComPrefixo(m_prefixo, codigo), TipoMensagem::Erro, {Botao::Ok},
            {CompletarZeros(n.Mes, 2) + n.Ano, DataParaTexto(ConfiguracaoGlobal().DataEditalProRata)});
        return;
    }
    MostrarErro(codigos::ErroBanco);
}

void TfrmDadosComplementares::btnExcluirClick()
{
    QTableWidget *g = gradeAtiva();
    const int aba = qBound(0, m_abas->currentIndex(), 2);
    m_prefixo = kPrefixos[aba];
    // The blank placeholder row, or an empty grid, gets message 0290 instead of a deletion.
    if (g->rowCount() == 0 || !g->item(0, 0) || g->item(0, 0)->text().isEmpty()) {
        Mostrar(QStringLiteral("0290"), TipoMensagem::Informacao, {Botao::Ok});
        return;
    }
    // With no current row (-1), the first row is deleted.
    const int linha = qMax(0, g->currentRow());
    // The confirmation passes Botao::Nao, so the default answer is No.
    if (!Confirmar(QStringLiteral("0036"), Botao::Nao))
        return;
    const QString competencia = g->item(linha, 0)->text();
    const ChaveVinculo k = m_no.Chave();
    TComplementoSaldo c(Banco());
    c.NU_TIPO_INSO_EMPRA = qint16(k.TipoInscricao);
    c.NU_INSCRICAO = k.Inscricao;
    c.NU_PIS = k.Pis;
    c.NU_CATEGORIA = qint16(k.Categoria);
    c.DT_ADMISSAO_VINCULO = k.Admissao;
    c.NU_COMPLEMENTO = QString::number(aba + 1);
    // The record key is rebuilt from the grid text: "03/1999" gives month "03" and year "1999",
    // together with the tab's complement type.
    c.MM_COMPETENCIA = competencia.section(QLatin1Char('/'), 0, 0);
    c.AA_COMPETENCIA = competencia.section(QLatin1Char('/'), 1, 1);
    bool ok;
    {
        CursorOcupado ocupado;
        ok = c.Excluir(false, true);
    }
    if (!ok) {
        MostrarErro(codigos::ErroBanco);
    } else {
        Mostrar(QStringLiteral("0068"), TipoMensagem::Informacao, {Botao::Ok});
        CarregarTela();
    }
    // Emitted whether or not the deletion succeeded.
    emit visualizacaoDefinida(true);
}

void TfrmDadosComplementares::btnSimulacaoClick()
{
    // Besides the disabled button, this check stops simulation for any state other than 1.
    if (m_no.Estado != 1)
        return;
    ResultadoCalculoMovimento r;
    {
        CursorOcupado ocupado;
        r = SimularMovimento(*Banco(), FiltroDoNo(m_no));
    }
    // An error is shown only when the operation did not complete and returned a code. An
    // incomplete result with no code still opens the simulation window.
    if (r.Situacao != SituacaoOperacao::Concluida && !r.Codigo.isEmpty()) {
        MostrarErro(r.Codigo);
        return;
    }
    MostrarSimulacao(this, r);
}

} // namespace tolv
