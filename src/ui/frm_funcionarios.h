#pragma once

#include "frame_padrao.h"

#include "core/chave_vinculo.h"
#include "movement/arvore.h"
#include "registration/cadastro_trabalhador.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolv {

class TContaSaldoTrabalhador;
class TDataEdit;
class TValorEdit;

// The worker frame ("Cadastro de Trabalhador"), shown for a link node in the
// registration view: registers, changes and deletes a worker with one link and
// its termination data, on two pages. Messages carry the prefix "40". The rules
// and the saves are the registration layer's (CadastroTrabalhador); the frame
// only moves the fields and asks the questions.
class TfrmFuncionarios : public TFramePadrao {
    Q_OBJECT
public:
    explicit TfrmFuncionarios(TArvore *arvore, QWidget *parent = nullptr, TDBUtils *banco = nullptr);
    ~TfrmFuncionarios() override;

    // Node selection: loads the link and shows it read-only. False when absent.
    bool Exibir(const ChaveVinculo &chave);
    // A new worker under the selected employer node; false for any other node.
    bool NovoTrabalhador();
    // The window's view rules for a shown link (closed or processed: no change).
    void HabilitarAcoes(bool alterar);

    void LimparCampos() override;
    void CarregarTela() override;
    bool ValidarTela() override;
    DadosTelaTrabalhador DadosTela() const;

    // The balance selection window, replaceable for tests: it receives the link's
    // lines and the sum of the matched ones; returns the amount chosen (0 none),
    // or nothing when it could not be prepared.
    using SelecaoSaldo = std::function<std::optional<Money>(TContaSaldoTrabalhador &, Money)>;
    void DefinirSelecaoSaldo(SelecaoSaldo selecao) { m_selecaoSaldo = std::move(selecao); }

public slots:
    void btnAlterarClick() override;
    void btnSalvarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void btnFinsRescClick();
    void btnOcorrenciaSaldoClick();

protected:
    void AjustarBotoes(bool visualizacao) override;

private:
    void prepararListas();
    void criarPaginaCadastral(QWidget *p);
    void criarPaginaFinanceira(QWidget *p);
    QWidget *controle(ControleTrabalhador c) const;
    void regraChave();
    void rotulosEmpresa();
    void atualizarPisNome();
    // field interplay
    void ajustarCategoria();
    void categoriaMudou();
    void admissaoDeixada();
    void ajustarAvisoPrevio(bool moverFoco);
    void ajustarTomador(bool moverFoco);
    void ajustarPensao(bool moverFoco);
    void ajustarRemuneracaoAnterior();
    void ajustarSaldoRescisorio();
    void recalcularSaldoBanco();
    void pisDeixado();
    bool incluir();
    bool alterar();
    IdEntrada entradaVinculo() const;

    TArvore *m_arvore;
    CadastroTrabalhador m_cadastro;
    ChaveVinculo m_chave;
    IdEntrada m_noEmpresa = SemEntrada;
    bool m_listasProntas = false;
    bool m_trabalhadorExistente = false;
    bool m_carregando = false;
    bool m_podeAlterar = true;
    QString m_ctpsLembrada, m_serieLembrada;
    bool m_lembrada = false;
    SelecaoSaldo m_selecaoSaldo;

    QWidget *m_pagina2 = nullptr;
    QLabel *lblInsc_Razao2 = nullptr;
    QLabel *lblPIS_Nome = nullptr;
    QLineEdit *edtPisPasep = nullptr;
    QComboBox *cmbCategoria = nullptr;
    QLineEdit *edtNome = nullptr;
    QComboBox *cmbSexo = nullptr;
    QComboBox *cmbGrauIns = nullptr;
    QLineEdit *edtCPF = nullptr;
    QComboBox *cmbCBO = nullptr;
    QLineEdit *edtCTPS = nullptr;
    QLineEdit *edtSerie = nullptr;
    TDataEdit *dtDataNasc = nullptr;
    TDataEdit *dtAdmissao = nullptr;
    TDataEdit *dtOpcao = nullptr;
    TDataEdit *dtMovimentacao = nullptr;
    QComboBox *cmbMovimentacao = nullptr;
    TDataEdit *dtAviso = nullptr;
    QComboBox *cmbAviso = nullptr;
    QLineEdit *edtHTrab = nullptr;
    QComboBox *cmbVagas = nullptr;
    QComboBox *cmbSaque = nullptr;
    QComboBox *cmbTipo = nullptr;
    QLineEdit *edtInscricao = nullptr;
    QLineEdit *edtBanco = nullptr;
    QLineEdit *edtAgencia = nullptr;
    QLineEdit *edtConta = nullptr;
    TDataEdit *dtDissidio = nullptr;
    TValorEdit *edtVrDissidio = nullptr;
    TValorEdit *edtAntResc = nullptr;
    TValorEdit *edtRescisao = nullptr;
    TValorEdit *EdtAvisoPrevio = nullptr;
    QComboBox *CmbIndPensao = nullptr;
    QLabel *lblValorPensao = nullptr;
    TValorEdit *edtValorPensao = nullptr;
    TValorEdit *EdtSaldoResc = nullptr;
    QPushButton *btnFinsResc = nullptr;
    TValorEdit *EdtSaldoRescInfoEmp = nullptr;
    QPushButton *m_btnOcorrenciaSaldo = nullptr;
};

} // namespace tolv
