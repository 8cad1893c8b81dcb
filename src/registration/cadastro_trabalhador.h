#pragma once

// The worker operations of the registration screen and of tolv-cli: save a new
// worker or a change, delete a link, add a balance-complement competence. Each
// owns its transaction and reports a message code; neither asks anything.

#include "core/chave_vinculo.h"
#include "validacao_tela_trabalhador.h"

#include <QString>
#include <memory>
#include <vector>

namespace tolv {

class TDBUtils;
class TTrabalhador;

// One entry of a reference list: the code, as the link stores it, and its text.
struct ItemReferencia {
    QString Codigo;
    QString Descricao;
};

// The reference lists of the worker screen, each ordered by code.
struct ListasTrabalhador {
    std::vector<ItemReferencia> Categorias, Graus, Cbos, Movimentacoes, Saques;
};
// Database errors raise.
ListasTrabalhador ListarReferenciasTrabalhador(TDBUtils *banco);

class CadastroTrabalhador {
public:
    explicit CadastroTrabalhador(TDBUtils *banco);
    ~CadastroTrabalhador();

    TTrabalhador &Trabalhador() { return *m_trabalhador; }
    const QString &CodigoMensagem() const { return m_codigo; }

    // Loads the stored worker, link and termination data of a key.
    bool Carregar(const ChaveVinculo &chave);
    // A new, empty worker for the employer.
    void Novo(int tipoInscricao, qint64 inscricao);
    bool Carregado() const { return m_carregado; }
    ChaveVinculo Chave() const;

    // The stored balance origin and whether the bank reported a positive balance.
    SaldoVinculoTela Saldo();

    // The fields onto the objects and the ordered rules. A change starts again
    // from the stored record, so only the screen's fields change (the movement
    // state of a marked link, the computed parcels stay as stored).
    FalhaTela Validar(const DadosTelaTrabalhador &dados);

    // Whether the stored rescission balance differs from the sum of the bank's lines.
    bool SaldoDivergente();
    // Whether saving the change drops the complement lines: an agreement date is
    // given and the link has lines.
    bool ExcluiComplementos();

    // After Validar. False with the code ("0208" link exists, "0144" database).
    bool Incluir();
    // After Validar; with `excluirComplementos` the link's complement lines go and
    // the total is recomputed in the same transaction. False with "0144".
    bool Alterar(bool excluirComplementos);
    // The loaded link with its dependent rows.
    bool Excluir();

private:
    TDBUtils *m_banco;
    std::unique_ptr<TTrabalhador> m_trabalhador;
    ChaveVinculo m_chave;
    bool m_carregado = false;
    QString m_codigo;
};

class TContaSaldoTrabalhador;

// The link's bank lines the screen composes the rescission balance from (account
// situation other than 3) and the sum of the matched ones (PIS situation 1).
struct SaldosBanco {
    bool Listado = false;
    Money SomaBatidos;
    bool ExisteSituacaoPis2 = false;  // a line of PIS situation 2 with a positive balance
};
SaldosBanco ListarSaldosBanco(TContaSaldoTrabalhador &contas, const ChaveVinculo &chave);

// One bank line as the balance selection shows it.
struct LinhaSaldoBanco {
    bool Batida = false;          // PIS situation 1: already part of the balance
    qint64 Conta = 0;
    Money Valor;
    bool Selecionada = false;
};
// The amount composed from the lines: every matched line plus the selected
// unmatched ones. "0290" when nothing is selected, "0287" (amount 0) when a
// matched line is selected.
struct ComposicaoSaldo {
    QString Codigo;
    Money Valor;
};
ComposicaoSaldo ComporSaldo(const std::vector<LinhaSaldoBanco> &linhas);

// A complement line the competence dialog accepted.
struct NovoComplemento {
    ChaveVinculo Chave;
    int Tipo = 1;                 // 1 not collected, 2 not processed, 3 not individualized
    QString Mes, Ano;             // "" when not chosen
    Money Remuneracao;
    Date Edital = DataNula;       // of the deposit's index; DataNula: the process-wide one
};

// The dialog's checks, in order: month "0278", year "0279", remuneration "0274",
// the competence rule, a line already stored "0292". "" when accepted.
QString ValidarNovoComplemento(TDBUtils *banco, const NovoComplemento &c);

// Inserts the line and re-totals the link, in one transaction: both or neither.
// "" on success; "0372" when no deposit can be computed, else "0144".
QString IncluirComplemento(TDBUtils *banco, const NovoComplemento &c);

// "0062" without an open movement, the complement permission's code ("0489"), or "".
QString PermitirComplemento(TDBUtils *banco, const ChaveVinculo &chave, bool movimentoAberto);

} // namespace tolv
