#pragma once

// What the worker screen (and its headless twin in tolv-cli) applies to the fields
// of one worker with one link and its termination data: the field interplay as
// plain functions, and the ordered validation as a table of rules, each with the
// page and control that get the focus when it fails.

#include "core/date.h"
#include "core/money.h"

#include <QString>
#include <vector>

namespace tolv {

class TTrabalhador;

// The controls a failing rule sends the user back to.
enum class ControleTrabalhador {
    Pis, Cpf, Categoria, Nome, Sexo, GrauInstrucao, Cbo, Ctps, Serie, Nascimento, Admissao, Opcao,
    DataMovimentacao, CodigoMovimentacao, TipoAviso, InicioAviso, Horas, Vaga, Saque,
    TipoTomador, InscricaoTomador, Banco, Agencia, Conta,
    DataDissidio, ValorDissidio, RemuneracaoAnterior, RemuneracaoRescisao, AvisoPrevio,
    TipoPensao, ValorPensao, SaldoBanco, SaldoEmpresa,
};

// The fields of the screen as the user left them. Codes are the codes of the
// chosen entries ("" when none is chosen); dates are the typed text
// ("dd/mm/aaaa", "" when empty).
struct DadosTelaTrabalhador {
    int TipoInscricao = 0;        // the employer (the tree's entry)
    qint64 Inscricao = 0;
    QString Pis;                  // digits
    QString Categoria;            // "" none chosen
    QString Nome;
    int Sexo = 0;                 // 0 none, 1 male, 2 female
    QString GrauInstrucao;
    QString Cpf;
    QString Cbo;
    QString Ctps;
    QString Serie;
    QString Nascimento;
    QString Admissao;
    QString Opcao;
    bool OpcaoHabilitada = true;  // false: locked to the admission date
    QString DataMovimentacao;
    QString CodigoMovimentacao;
    int TipoAviso = 0;            // 0 none, 1 worked, 2 indemnified, 3 absence/dismissal
    QString InicioAviso;
    QString Horas;
    QString Vaga = QStringLiteral("N");  // the screen holds it at "Não"
    QString Saque;
    int TipoTomador = 0;          // 0 none, 1 CNPJ, 2 CEI
    QString InscricaoTomador;
    QString Banco;
    QString Agencia;
    QString Conta;
    QString DataDissidio;
    Money ValorDissidio;
    Money RemuneracaoAnterior;
    bool RemuneracaoAnteriorHabilitada = true;
    Money RemuneracaoRescisao;
    Money AvisoPrevio;
    bool AvisoPrevioHabilitado = true;
    QString TipoPensao;           // "N", "P", "V"; "" none chosen
    Money ValorPensao;            // an amount, or a percentage with two decimals
    Money SaldoBanco;             // composed from the bank's lines ("...")
    Money SaldoEmpresa;           // informed by the employer
};

// What the stored link adds to the fields: its balance origin and whether the bank
// reported a positive balance for it.
struct SaldoVinculoTela {
    QString OrigemArmazenada;     // "C", "E", "N" or ""
    bool ExisteSaldoPositivo = false;
};

struct FalhaTela {
    QString Codigo;               // four digits; "" when every rule passed
    int Pagina = 0;               // 0 "Dados Cadastrais", 1 "Dados Financeiros"
    ControleTrabalhador Controle = ControleTrabalhador::Pis;
    explicit operator bool() const { return !Codigo.isEmpty(); }
};

// A date field's text: DataNula when empty (or all zeros), DataInvalida when it
// is not a whole valid "dd/mm/aaaa".
Date DataDoCampo(const QString &texto);
// The field check of a typed date: `vazio` when empty ("" lets it pass),
// `invalido` when it is not a date; "" otherwise.
QString CodigoCampoData(const QString &texto, const QString &vazio, const QString &invalido);
// The category code of an entry: 0 when none is chosen, −1 when it is not a number.
int CategoriaDoCampo(const QString &codigo);

// Copies the fields into the worker, its link and its termination data. Only the
// screen's fields change: what the objects hold besides (the movement state, the
// computed parcels) stays as loaded.
void CopiarTela(TTrabalhador &trabalhador, const DadosTelaTrabalhador &dados, const SaldoVinculoTela &saldo);

// The fields as the screen shows a stored worker, link and termination data.
DadosTelaTrabalhador DadosDoCadastro(TTrabalhador &trabalhador);

// The name of a control as its caption reads ("PIS/PASEP", "Nome"...).
QString NomeControle(ControleTrabalhador controle);

// One rule of the ordered validation.
struct RegraTela {
    const char *Nome;
    int Pagina;
    // The code of the failure ("" when it passes) and the control to focus.
    QString (*Avaliar)(TTrabalhador &, const DadosTelaTrabalhador &);
    ControleTrabalhador (*Controle)(const QString &codigo, const DadosTelaTrabalhador &);
};
const std::vector<RegraTela> &RegrasTelaTrabalhador();

// Copies the fields (CopiarTela) and runs the rules in order; the first failure.
FalhaTela ValidarTelaTrabalhador(TTrabalhador &trabalhador, const DadosTelaTrabalhador &dados,
                                 const SaldoVinculoTela &saldo);

// ---------------------------------------------------------------------------
// Field interplay

// The fields a category decides, before and after a change of category.
struct EstadoCategoria {
    int Categoria = 0;            // 0 none chosen
    bool TrabalhadorExistente = false;
    QString Cbo;
    bool CboHabilitado = true;
    QString CodigoMovimentacao;
    bool MovimentacaoHabilitada = true;
    QString Ctps, Serie;
    bool CtpsHabilitada = true;
    QString CtpsLembrada, SerieLembrada;  // kept while the category is 5
    bool Lembrada = false;
    int TipoAviso = 0;
    bool TipoAvisoHabilitado = true;
    bool DissidioHabilitado = true;
    bool DataMovimentacaoHabilitada = true;
};
inline const QString kCboDomestico = QStringLiteral("005121");
EstadoCategoria AjustarCategoria(EstadoCategoria e);

// The prior-notice fields for a type (0 none) and category.
struct EstadoAviso {
    int Tipo = 0;
    bool TipoHabilitado = true;
    bool ValorHabilitado = true;
    bool ZerarValor = false;
    bool InicioHabilitado = true;
    bool LimparInicio = false;
    enum TipoFoco { Nenhum, Horas, Inicio };
    TipoFoco Foco = Nenhum;
};
EstadoAviso AjustarAvisoPrevio(int tipo, int categoria);

// The option date for a category and an admission date: locked to the admission
// date (categories 1, 3, 4 and 7 admitted on or after 05/10/1988), else free.
struct EstadoOpcao {
    bool Habilitada = true;
    Date Valor = DataNula;        // the date it takes when locked
};
EstadoOpcao AjustarOpcao(int categoria, Date admissao);
// Categories whose option date follows the admission date.
bool CategoriaOpcaoTravada(int categoria);

// The alimony amount for a type ("N", "P", "V"; "" none) and the amount shown.
struct EstadoPensao {
    bool Habilitado = false;
    QString Rotulo = QStringLiteral("Valor:");
    double Limite = 0;
    Money Valor;
};
EstadoPensao AjustarPensao(const QString &tipo, Money valor);

// Admission and termination in the same month: no remuneration of the month before.
bool RemuneracaoAnteriorTravada(Date admissao, Date movimentacao);

// The two rescission balance fields and the "..." button.
struct EntradaSaldoTela {
    int Modo = 0;                 // the frame's mode: 0 new, 1 change, 2 viewing
    bool DissidioInformado = false;  // a date or a value above 0
    QString CodigoMovimentacao;
    QString OrigemArmazenada;
    bool ExisteSaldoPositivo = false;
    Money SaldoArmazenado;
    Money SaldoBanco, SaldoEmpresa;  // as shown
};
struct EstadoSaldoTela {
    Money SaldoBanco, SaldoEmpresa;
    bool BotaoHabilitado = false;
    bool EmpresaHabilitado = false;
};
EstadoSaldoTela AjustarSaldoRescisorio(const EntradaSaldoTela &e);

} // namespace tolv
