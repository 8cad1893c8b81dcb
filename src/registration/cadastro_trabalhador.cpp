/*
 * Implements the worker screen's operations. These are the reference lists, loading a worker by
 * link key or starting a new one, and validating the screen fields. They also cover including,
 * changing and deleting inside a transaction, plus helpers for bank balance lines and balance
 * complements. CadastroTrabalhador keeps one TTrabalhador, the current key, a loaded flag and the
 * last message code. Each saving operation clears the code and sets it on failure. Validar must
 * run before Incluir or Alterar, because it copies the screen fields onto the worker object. Most
 * operations catch database exceptions and turn them into codigos::ErroBanco, while the reference
 * lists let them propagate.
 */
#include "cadastro_trabalhador.h"

#include "complemento_saldo.h"
#include "conta_saldo_trabalhador.h"
#include "empresa.h"
#include "regras_cadastro.h"
#include "rescisao.h"
#include "trabalhador.h"
#include "vinculo.h"

#include "core/codigos.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/transaction_guard.h"

namespace tolv {

namespace {

// Row by row, the first column becomes the trimmed code and is passed through CompletarZeros only
// when largura is positive. The second column becomes the description only when the query returns
// more than one column.
std::vector<ItemReferencia> Listar(TDBUtils &banco, const QString &sql, int largura)
{
    std::vector<ItemReferencia> itens;
    const auto rs = banco.Abrir(sql);
    // The CBO query selects one column, so its entries have empty descriptions.
    const bool descricao = rs->columns().size() > 1;
    for (int i = 0; i < rs->rowCount(); ++i) {
        rs->moveTo(i);
        QString codigo = rs->field(0).toString().trimmed();
        if (largura > 0)
            codigo = CompletarZeros(codigo, largura);
        itens.push_back({codigo, descricao ? rs->field(1).toString().trimmed() : QString()});
    }
    return itens;
}

} // namespace

ListasTrabalhador ListarReferenciasTrabalhador(TDBUtils *banco)
{
    TDBUtils &b = *banco;
    ListasTrabalhador l;
    l.Categorias = Listar(b, QStringLiteral("SELECT NU_CATEGORIA, DE_CATEGORIA FROM SFGTBT04_CATEGORIA_EMPREGADO "
                                            "ORDER BY NU_CATEGORIA"), 2);
    l.Graus = Listar(b, QStringLiteral("SELECT NU_GRAU_INSTRUCAO, DE_GRAU_INSTRUCAO FROM SFGTBT09_TIPO_GRAU_INSTRUCAO "
                                       "ORDER BY NU_GRAU_INSTRUCAO"), 2);
    l.Cbos = Listar(b, QStringLiteral("SELECT CO_CBO FROM SFGTBT05_OCUPACAO_NIVEL_4 WHERE CO_CBO <> '005121' "
                                      "ORDER BY CO_CBO"), 6);
    l.Movimentacoes = Listar(b, QStringLiteral("SELECT CO_MOVIMENTACAO, DE_MOVIMENTACAO FROM SFGTBT07_TIPO_MOVIMENTACAO "
                                               "ORDER BY CO_MOVIMENTACAO"), 0);
    l.Saques = Listar(b, QStringLiteral("SELECT CO_SAQUE, DE_SAQUE FROM SFGTBT06_MOTIVO_SAQUE ORDER BY CO_SAQUE"), 0);
    return l;
}

CadastroTrabalhador::CadastroTrabalhador(TDBUtils *banco)
    : m_banco(banco), m_trabalhador(std::make_unique<TTrabalhador>(banco))
{
}

CadastroTrabalhador::~CadastroTrabalhador() = default;

// Before a successful load or include, the key is whatever the worker's link currently builds.
ChaveVinculo CadastroTrabalhador::Chave() const { return m_carregado ? m_chave : m_trabalhador->Vinculo().Chave(); }

bool CadastroTrabalhador::Carregar(const ChaveVinculo &chave)
{
    m_codigo.clear();
    // A fresh object keeps no field from the previous worker if this key is not found.
    m_trabalhador = std::make_unique<TTrabalhador>(m_banco);
    m_chave = chave;
    m_carregado = false;
    try {
        m_carregado = m_trabalhador->LocalizarPorVinculo(chave.TipoInscricao, QString::number(chave.Inscricao),
                                                         chave.Admissao, chave.Categoria, QString::number(chave.Pis));
    } catch (const std::exception &) {
        // On a database error the worker stays unloaded and the caller reads ErroBanco.
        m_codigo = codigos::ErroBanco;
        return false;
    }
    if (m_carregado)
        m_trabalhador->Vinculo().Rescisao();  // loaded now, by the key
    else if (m_codigo.isEmpty())
        m_codigo = m_trabalhador->CodigoMensagem;
    return m_carregado;
}

void CadastroTrabalhador::Novo(int tipoInscricao, qint64 inscricao)
{
    m_codigo.clear();
    m_trabalhador = std::make_unique<TTrabalhador>(m_banco);
    m_carregado = false;
    // The key holds only the employer. PIS and category are 0 and admission is DataNula until
    // Incluir takes the key from the saved link.
    m_chave = ChaveVinculo{tipoInscricao, inscricao, 0, 0, DataNula};
}

SaldoVinculoTela CadastroTrabalhador::Saldo()
{
    SaldoVinculoTela s;
    // An unloaded worker gets the default values, since nothing is stored to read.
    if (!m_carregado)
        return s;
    TContaSaldoTrabalhador contas(m_banco);
    contas.DefinirChave(m_chave);
    s.ExisteSaldoPositivo = contas.ExisteSaldoPositivo();
    TRescisao armazenada(m_banco);
    // The origin is filled only when a rescission is stored for the key. Otherwise it keeps its
    // default.
    if (armazenada.Localizar(m_chave.TipoInscricao, m_chave.Categoria, m_chave.Admissao, m_chave.Pis, m_chave.Inscricao))
        s.OrigemArmazenada = armazenada.IC_ORIGEM_SALDO_RESCISORIO.trimmed();
    return s;
}

FalhaTela CadastroTrabalhador::Validar(const DadosTelaTrabalhador &dados)
{
    // The balance is read before the reload below, so it reflects the stored state.
    const SaldoVinculoTela saldo = Saldo();
    if (m_carregado) {
        // Reloading discards the edits a previous Validar left on the object. A failed reload
        // reports the loader's code, or ErroBanco, and points at the PIS control.
        if (!Carregar(m_chave))
            return FalhaTela{m_codigo.isEmpty() ? codigos::ErroBanco : m_codigo, 0, ControleTrabalhador::Pis};
    } else {
        Novo(m_chave.TipoInscricao, m_chave.Inscricao);
    }
    DadosTelaTrabalhador d = dados;
    if (m_carregado) {
        // the key cannot change
        d.TipoInscricao = m_chave.TipoInscricao;
        d.Inscricao = m_chave.Inscricao;
    }
    return ValidarTelaTrabalhador(*m_trabalhador, d, saldo);
}

bool CadastroTrabalhador::SaldoDivergente()
{
    if (!m_carregado)
        return false;
    TContaSaldoTrabalhador contas(m_banco);
    contas.DefinirChave(m_chave);
    TRescisao armazenada(m_banco);
    if (!armazenada.Localizar(m_chave.TipoInscricao, m_chave.Categoria, m_chave.Admissao, m_chave.Pis,
                              m_chave.Inscricao))
        return false;
    // Returns false when nothing is loaded or no rescission is stored, so only an existing stored
    // value is compared.
    return armazenada.VR_SALDO_RESCISORIO != contas.SomarSaldos();
}

bool CadastroTrabalhador::ExcluiComplementos()
{
    // Only a loaded link whose rescission has an agreement date can lose complement lines.
    if (!m_carregado || !m_trabalhador->Vinculo().Rescisao().DissidioInformado())
        return false;
    try {
        // A query error is read as "no lines", so the screen does not warn.
        return ExisteLinha(*m_banco, QStringLiteral("SELECT FIRST 1 NU_PIS FROM SFGTBG07_COMPLEMENTO_SALDO WHERE ")
                                         + m_chave.Condicao());
    } catch (const std::exception &) {
        return false;
    }
}

bool CadastroTrabalhador::Incluir()
{
    m_codigo.clear();
    TTrabalhador &t = *m_trabalhador;
    bool ok = false;
    try {
        // Commit happens only when the include succeeds. An exception leaves ok false.
        TransactionGuard transacao(*m_banco);
        ok = t.Incluir();
        if (ok)
            transacao.Commit();
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok) {
        // The worker's own code, such as an existing link, is kept. Otherwise the failure is
        // reported as ErroBanco.
        m_codigo = t.CodigoMensagem.isEmpty() ? codigos::ErroBanco : t.CodigoMensagem;
        return false;
    }
    // From here on the worker counts as loaded under its saved key, so Alterar and Excluir work on
    // it.
    m_chave = t.Vinculo().Chave();
    m_carregado = true;
    return true;
}

bool CadastroTrabalhador::Alterar(bool excluirComplementos)
{
    m_codigo.clear();
    TTrabalhador &t = *m_trabalhador;
    bool ok = false;
    try {
        TransactionGuard transacao(*m_banco);
        // ok starts true, so without complement removal only the worker's save decides the
        // outcome.
        ok = true;
        if (excluirComplementos) {
            TComplementoSaldo linhas(m_banco);
            linhas.NU_TIPO_INSO_EMPRA = qint16(m_chave.TipoInscricao);
            linhas.NU_INSCRICAO = m_chave.Inscricao;
            linhas.NU_PIS = m_chave.Pis;
            linhas.NU_CATEGORIA = qint16(m_chave.Categoria);
            linhas.DT_ADMISSAO_VINCULO = m_chave.Admissao;
            // Complement lines are deleted and the link is re-totalled before the worker is saved.
            // The in-memory complement deposit is then reset to zero ahead of that save.
            ok = linhas.Excluir(true, true) && linhas.TotalizarVinculo();
            if (ok)
                t.Vinculo().Rescisao().VR_DEPOSITO_CMPLO_SALDO = Money();
        }
        ok = ok && t.Alterar(false);
        if (ok)
            transacao.Commit();
    } catch (const std::exception &) {
        ok = false;
    }
    // Every failure here, including one the worker reports, is given to the caller as ErroBanco.
    if (!ok)
        m_codigo = codigos::ErroBanco;
    return ok;
}

bool CadastroTrabalhador::Excluir()
{
    m_codigo.clear();
    // Without a loaded link nothing is deleted, and the code stays empty.
    if (!m_carregado)
        return false;
    bool ok = false;
    try {
        TransactionGuard transacao(*m_banco);
        ok = m_trabalhador->Excluir(false);
        if (ok)
            transacao.Commit();
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok)
        m_codigo = codigos::ErroBanco;
    return ok;
}

// The key is set again before each query on the shared contas object. The lines with
// NU_SITUACAO_PIS 1 are summed, and the cursor is rewound at the end so the caller can walk the
// listed lines. If listing fails, nothing is summed.
SaldosBanco ListarSaldosBanco(TContaSaldoTrabalhador &contas, const ChaveVinculo &chave)
{
    SaldosBanco s;
    contas.DefinirChave(chave);
    s.ExisteSituacaoPis2 = contas.ExisteSaldoSituacaoPis2();
    contas.DefinirChave(chave);
    s.Listado = contas.ListarSaldosVinculo({});
    for (contas.IrPrimeiro(); s.Listado && !contas.Fim(); contas.IrProximo())
        if (contas.NU_SITUACAO_PIS == 1)
            s.SomaBatidos += contas.VR_SALDO_RESCISORIO;
    if (s.Listado)
        contas.IrPrimeiro();
    return s;
}

// Take a matched line of 100, a selected unmatched line of 50 and an unselected unmatched line of
// 30. The result is 150 with an empty code. Once a selected matched line is reached, the result is
// "0287" with amount 0, even if earlier lines were already added.
ComposicaoSaldo ComporSaldo(const std::vector<LinhaSaldoBanco> &linhas)
{
    ComposicaoSaldo c;
    bool alguma = false;
    for (const LinhaSaldoBanco &l : linhas)
        alguma = alguma || l.Selecionada;
    // An empty list also ends here with "0290".
    if (!alguma) {
        c.Codigo = QStringLiteral("0290");
        return c;
    }
    for (const LinhaSaldoBanco &l : linhas) {
        if (l.Batida && l.Selecionada) {
            c.Codigo = QStringLiteral("0287");
            c.Valor = Money();
            return c;
        }
        if (l.Batida || l.Selecionada)
            c.Valor += l.Valor;
    }
    return c;
}

// ---------------------------------------------------------------------------
// Balance complements

namespace {

// Copies the link key onto the complement object. Type and category are narrowed to qint16.
void DefinirChaveComplemento(TComplementoSaldo &c, const ChaveVinculo &k)
{
    c.NU_TIPO_INSO_EMPRA = qint16(k.TipoInscricao);
    c.NU_INSCRICAO = k.Inscricao;
    c.NU_PIS = k.Pis;
    c.NU_CATEGORIA = qint16(k.Categoria);
    c.DT_ADMISSAO_VINCULO = k.Admissao;
}

} // namespace

QString ValidarNovoComplemento(TDBUtils *banco, const NovoComplemento &n)
{
    // The checks return the first failing code, in the order the header lists.
    if (n.Mes.trimmed().isEmpty())
        return QStringLiteral("0278");
    if (n.Ano.trimmed().isEmpty())
        return QStringLiteral("0279");
    // The remuneration must be strictly positive, so zero gives "0274".
    if (!(n.Remuneracao > Money()))
        return QStringLiteral("0274");
    TComplementoSaldo c(banco);
    DefinirChaveComplemento(c, n.Chave);
    c.NU_COMPLEMENTO = QString::number(n.Tipo);
    c.MM_COMPETENCIA = n.Mes.trimmed();
    c.AA_COMPETENCIA = n.Ano.trimmed();
    // The competence is checked with the trimmed, unpadded month.
    if (!c.ValidarCompetencia(true))
        return c.CodigoMensagem;
    try {
        // Year and month go through TextoParaInteiro before entering the query, alongside the link
        // condition and the complement type.
        if (ExisteLinha(*banco, QStringLiteral("SELECT FIRST 1 NU_PIS FROM SFGTBG07_COMPLEMENTO_SALDO WHERE ")
                                    + n.Chave.Condicao()
                                    + QStringLiteral(" AND NU_COMPLEMENTO = %1 AND AA_COMPETENCIA = %2 AND MM_COMPETENCIA = %3")
                                          .arg(n.Tipo)
                                          .arg(TextoParaInteiro(n.Ano))
                                          .arg(TextoParaInteiro(n.Mes))))
            return QStringLiteral("0292");
    } catch (const std::exception &) {
        return codigos::ErroBanco;
    }
    return {};
}

QString IncluirComplemento(TDBUtils *banco, const NovoComplemento &n)
{
    TComplementoSaldo c(banco);
    DefinirChaveComplemento(c, n.Chave);
    c.NU_COMPLEMENTO = QString::number(n.Tipo);
    // The stored month is padded with CompletarZeros to width 2, unlike in the validation above.
    c.MM_COMPETENCIA = CompletarZeros(n.Mes.trimmed(), 2);
    c.AA_COMPETENCIA = n.Ano.trimmed();
    c.VR_REMUNERACAO = n.Remuneracao;
    c.DataEdital = n.Edital;
    try {
        TransactionGuard transacao(*banco);
        if (!c.Incluir())
            return c.CodigoMensagem == QLatin1String("0372") ? c.CodigoMensagem : codigos::ErroBanco;
        if (!c.TotalizarVinculo())
            return codigos::ErroBanco;
        // Commit is reached only after both the insert and the re-total succeed.
        transacao.Commit();
    } catch (const std::exception &) {
        return codigos::ErroBanco;
    }
    return {};
}

QString PermitirComplemento(TDBUtils *banco, const ChaveVinculo &chave, bool movimentoAberto)
{
    // The open-movement check comes first and needs no database access.
    if (!movimentoAberto)
        return codigos::MovimentoNaoAberto;
    TComplementoSaldo c(banco);
    DefinirChaveComplemento(c, chave);
    try {
        if (!c.ValidarPermissao())
            return c.CodigoMensagem;
    } catch (const std::exception &) {
        return codigos::ErroBanco;
    }
    return {};
}

} // namespace tolv
