#pragma once

#include "guides/consulta_guias.h"
#include "guides/guia_empresa.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tolv {

class TArvore;
class TDBUtils;

// How the consultation prints: the totalling guides of a list, or the worker
// statements of one guide (all lines when `chaves` is empty). The report layer
// provides them; a test records the calls.
struct ImpressaoGuias {
    std::function<void(const TListaDadoEmpresa &lista, const QString &ordem)> ImprimirGuias;
    std::function<void(const QString &codigo, const QStringList &chaves, const QString &ordem)> ImprimirComprovantes;
};
// The printing every new consultation window uses (set once by the front end).
ImpressaoGuias &ImpressaoGuiasPadrao();

// "Consulta de Guias": the stored guides of a kind, the workers of one guide,
// search, deletion and printing.
class TfrmConsultaGuiasTotal : public QDialog {
    Q_OBJECT
public:
    // `arvore`: the participation tree whose links follow a deletion.
    TfrmConsultaGuiasTotal(TipoConsultaGuia tipo, TArvore &arvore, QWidget *parent = nullptr);

    // Fills the guide list; the number of guides (0 also on a database failure).
    int CarregarGuias(TipoConsultaGuia tipo, qint64 pis = 0);
    int CarregarTrabalhadores();
    // "INSCRICAO", "RAZAO", "PIS/PASEP" or "NOME" with its value; shows "GR0092" when nothing is found.
    bool LocalizarGuia(const QString &chave, const QString &valor);

    QString OrdemGuias() const { return m_ordemGuias; }
    QString OrdemTrabalhadores() const { return m_ordemTrabalhadores; }
    // The code of the current guide row ("" for none).
    QString CodigoAtual() const;

    QTabWidget *abas = nullptr;
    QTableWidget *sgEmpresa = nullptr;
    QTableWidget *sgTrabalhador = nullptr;
    QCheckBox *chkSelecionarTodas = nullptr;
    QCheckBox *chkSelecionarTodos = nullptr;
    QLineEdit *edtInscricao = nullptr;
    QLineEdit *edtRazaoSocial = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

public slots:
    void LocalizarClick();
    void ExcluirClick();
    void ImprimirClick();

protected:
    // The guide the selection variant hands back.
    virtual void ImprimirEmpresa();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    TipoConsultaGuia m_tipo;
    TArvore &m_arvore;

private:
    TDBUtils &banco() const;
    void preencherGuias();
    void ordenarGuias(int coluna, bool alternar);
    void aoMudarAba(int indice);
    void atualizarBotoes();
    void atualizarCaixa(QTableWidget *grade, QCheckBox *caixa);
    void selecionarTodas(QTableWidget *grade, bool todas);
    QList<int> linhasSelecionadas(QTableWidget *grade) const;
    bool irParaGuia(const QString &codigo, qint64 pis);
    bool localizarNaColuna(QTableWidget *grade, int coluna, const QString &valor, bool exato);
    void mensagem(const QString &codigo, int tipo);

    std::vector<GuiaConsultada> m_guias;
    int m_colunaGuias = -1;      // sort column of the guide list (-1: inscription, first load)
    bool m_descGuias = false;
    int m_colunaTrabalhadores = -1;
    bool m_descTrabalhadores = false;
    QString m_ordemGuias = QStringLiteral("NU_INSCRICAO_GUIA ASC");
    QString m_ordemTrabalhadores = QStringLiteral("NU_PIS_GUIA ASC");
    QString m_ultimaGuia;
    int m_abaAnterior = 0;
    bool m_mudandoAba = false;
};

// The reduced variant that picks one guide among those holding a worker.
class TfrmSelecaoConsultaGuias : public TfrmConsultaGuiasTotal {
    Q_OBJECT
public:
    TfrmSelecaoConsultaGuias(TipoConsultaGuia tipo, TArvore &arvore, QWidget *parent = nullptr);
    QString CodigoEscolhido() const { return m_escolhido; }

protected:
    void ImprimirEmpresa() override;
    void done(int r) override;

private:
    QString m_escolhido;
};

// "Filtro de Pesquisa de Guia": which guides to consult.
class TfrmSelecaoGuias : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecaoGuias(TArvore &arvore, QWidget *parent = nullptr);

    QRadioButton *rbProcessadas = nullptr;
    QRadioButton *rbInformativas = nullptr;
    QRadioButton *rbTodas = nullptr;
    QPushButton *btnConsultar = nullptr;
    QPushButton *btnFechar = nullptr;

public slots:
    void ConsultarClick();

private:
    TArvore &m_arvore;
};

} // namespace tolv
