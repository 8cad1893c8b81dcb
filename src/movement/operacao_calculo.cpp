/*
 * Computes the four parcels of movement links in three ways. Executar loads the pay date, index
 * tables and filtered links in one TransactionGuard, empties the closing log, then computes each
 * link (or stores it through Gravar), summing totals and counting failures. SimularParticipacao
 * walks a tree node's marked links employer by employer: it checks each again with the batch rules
 * and the category's minimum balance, unmarks refused ones and builds the simulation window's
 * rows. CalcularVinculo recomputes one link for the detail window. Calculo and ValoresErro are
 * shared, so every path turns a failed link into the same code and message values.
 */
#include "operacao_calculo.h"

#include "calculation/datas_indices.h"
#include "calculation/tabelas_indices.h"
#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/tipo_arquivo.h"
#include "core/transaction_guard.h"
#include "registration/referencias_cadastro.h"
#include "registration/responsavel.h"
#include "registration/vinculo.h"
#include "transacao_arvore.h"

#include <algorithm>
#include <tuple>

namespace tolv {

namespace {

// The catalog text of 0372 names the competence (MM/YYYY) whose index is missing
// and the edital (dd/mm/yyyy) it was looked up under.
QStringList ValoresErro(int codigo, const ParcelaCalculo &parcela, Date edital)
{
    // Only 372 carries values; any other code gets an empty list.
    if (codigo != 372)
        return {};
    // A date that is not real becomes an empty string, so the list always has two entries even
    // when a parcel has no competence.
    const auto texto = [](Date d, const char *formato) {
        return d.isRealDate() ? FormatarData(QLatin1String(formato), d) : QString();
    };
    // Order is competence first, then edital.
    return {texto(parcela.Competencia, "mm/yyyy"), texto(edital, "dd/mm/yyyy")};
}

// The parcel that stopped the computation: the first one not valid.
const ParcelaCalculo &ParcelaComFalha(const TCalculo &calculo)
{
    // Parcels are scanned in their stored order, 406, 407, 408 then 400.
    for (const ParcelaCalculo &p : calculo.Parcelas)
        if (!p.Valida)
            return p;
    // When every parcel is valid the last one is returned; Parcelas is a fixed array of four, so
    // back() never meets an empty container.
    return calculo.Parcelas.back();
}

// Shared body of SimularMovimento and CalcularMovimento: `gravar` chooses between Gravar, which
// stores the link, and a plain Calcular.
ResultadoCalculoMovimento Executar(TDBUtils &banco, const FiltroCalculo &filtro, bool gravar)
{
    ResultadoCalculoMovimento r;
    // Opened before the first read, so any return or throw before Commit leaves everything read,
    // logged or stored uncommitted.
    TransactionGuard transacao(banco);
    r.DataPagamento = CarregarDataPagamento(banco);
    // A date that is not real or equals Date(0) both mean no open movement: SemMovimento with
    // "0062", and nothing else is loaded.
    if (!r.DataPagamento.isRealDate() || r.DataPagamento == Date(0)) {
        r.Situacao = SituacaoOperacao::SemMovimento;
        r.Codigo = QStringLiteral("0062");
        return r;
    }
    TabelasIndices tabelas;
    tabelas.Carregar(banco);
    const std::vector<VinculoCalculo> vinculos = CarregarVinculosCalculo(banco, filtro);
    // With no links the closing log is left as it was, because it is only cleared below.
    if (vinculos.empty()) {
        r.Situacao = SituacaoOperacao::SemVinculos;
        return r;
    }

    TInconsistencia log(&banco);
    log.NumeroArquivo = ArquivoFechamento;
    // Earlier closing rows are removed so the log only holds this run's missing-index rows;
    // failing to clear them throws rather than mixing old and new rows.
    if (!log.ExcluirPorArquivo())
        throw ENegocio(QStringLiteral("Falha ao limpar as inconsistências de fechamento."));

    // The callback writes missing-index rows through the same connection, so they fall inside this
    // transaction.
    TCalculo calculo(tabelas, r.DataPagamento, [&banco] { RegistrarFaltaIndiceSimplificado(banco); });
    r.Edital = calculo.Edital();
    r.Vinculos.reserve(vinculos.size());
    for (const VinculoCalculo &v : vinculos) {
        CalculoVinculo c;
        c.Vinculo = v;
        // One TCalculo serves every link; Parcelas, Total and CodigoErro are copied right after
        // each call, before the next link is computed.
        c.Calculado = gravar ? Gravar(banco, calculo, v).has_value() : calculo.Calcular(v.Dados);
        c.Parcelas = calculo.Parcelas;
        if (c.Calculado) {
            c.Total = calculo.Total();
            // r.Total sums only computed links; a failure adds nothing and counts in
            // NaoCalculados.
            r.Total += c.Total;
        } else {
            c.CodigoErro = calculo.CodigoErro;
            c.ValoresMensagem = ValoresErro(c.CodigoErro, ParcelaComFalha(calculo), r.Edital);
            ++r.NaoCalculados;
        }
        r.Vinculos.push_back(std::move(c));
    }
    // Commit comes after the last link, so a throw part-way leaves the whole batch uncommitted;
    // Gravado is only set on this path.
    transacao.Commit();
    r.Gravado = gravar;
    return r;
}

// The category's minimum rescission balance in force in the termination month:
// the latest rate row not after it (none: no minimum).
Money SaldoMinimo(TReferenciasCadastro &referencias, int categoria, Date movimentacao)
{
    // No real termination date gives an empty Money, which the caller's `base < minimum` test
    // never passes.
    if (!movimentacao.isRealDate())
        return {};
    // Months are counted as year*12+month so the comparison crosses years: March 2020 is 24243,
    // and a row for December 2019 (24240) is taken for it.
    const int mes = movimentacao.year() * 12 + movimentacao.month();
    // rows come latest first
    for (const AliquotaCategoria &a : referencias.Aliquotas(categoria))
        if (a.Ano * 12 + a.Mes <= mes)
            return a.SaldoMinimo;
    // No row at or before the termination month: no minimum.
    return {};
}

// A link whose entry was the one current when it was computed.
CalculoVinculo Calculo(const VinculoCalculo &v, const TCalculo &calculo, bool calculado, Date edital)
{
    // The same assembly as Executar's loop, without touching any result total.
    CalculoVinculo c;
    c.Vinculo = v;
    c.Calculado = calculado;
    c.Parcelas = calculo.Parcelas;
    if (calculado) {
        c.Total = calculo.Total();
    } else {
        c.CodigoErro = calculo.CodigoErro;
        c.ValoresMensagem = ValoresErro(c.CodigoErro, ParcelaComFalha(calculo), edital);
    }
    return c;
}

// A non-empty code makes MostrarJanela false, so the message replaces the window.
void Encerrar(ResultadoSimulacao &r, const QString &codigo, TipoMensagem tipo, QStringList valores = {})
{
    r.Codigo = codigo;
    r.Tipo = tipo;
    r.Valores = std::move(valores);
}

} // namespace

EscopoSimulacao EscopoDoNo(const TRecArvore &no)
{
    if (no.EhVinculo())
        return EscopoSimulacao::Vinculo;
    if (no.EhEmpresa())
        return EscopoSimulacao::Empresa;
    return EscopoSimulacao::Todos;
}

ResultadoSimulacao SimularParticipacao(TArvore &arvore, IdEntrada no)
{
    ResultadoSimulacao r;
    const TRecArvore *e = arvore.Buscar(no);
    // A missing entry or a change entry ends with "0108" before any transaction is opened.
    if (!e || e->EhAlteracao()) {
        Encerrar(r, QStringLiteral("0108"), TipoMensagem::Informacao);
        return r;
    }
    // A copy, so the values read below do not depend on `e` staying valid while the tree is walked
    // and changed.
    const TRecArvore alvo = *e;
    r.Escopo = EscopoDoNo(alvo);
    // Restored after the walk, since locating links moves the current entry.
    const IdEntrada atual = arvore.Atual();
    TDBUtils &banco = *arvore.Banco();

    ExecutarNaArvore(arvore, [&] {
        TResponsavel responsavel(&banco);
        // Only a database error is fatal; a responsible party that is simply not found leaves the
        // simulation running.
        if (!responsavel.CarregarResponsavel() && responsavel.CodigoMensagem == codigos::ErroBanco)
            throw ENegocio(QStringLiteral("Falha ao ler o responsável."));
        if (!arvore.LimparInconsistenciasFechamento())
            throw ENegocio(QStringLiteral("Falha ao limpar as inconsistências de fechamento."));

        // The root needs at least one participant; an employer or a link needs its own entry in
        // state 1.
        const bool participa = r.Escopo == EscopoSimulacao::Todos ? arvore.ContarParticipantes() >= 1 : alvo.Estado == 1;
        if (!participa) {
            Encerrar(r, QStringLiteral("0108"), TipoMensagem::Informacao);
            return;
        }
        FiltroCalculo filtro;
        // Only marked links (state 1) are loaded.
        filtro.Estados = {1};
        if (r.Escopo != EscopoSimulacao::Todos) {
            filtro.TipoInscricao = alvo.TipoInscricao;
            filtro.Inscricao = alvo.Inscricao;
        }
        if (r.Escopo == EscopoSimulacao::Vinculo) {
            filtro.UmVinculo = true;
            filtro.Pis = alvo.Pis;
            filtro.Categoria = alvo.Categoria;
            filtro.Admissao = alvo.Admissao;
        }
        std::vector<VinculoCalculo> vinculos = CarregarVinculosCalculo(banco, filtro);
        // employer by employer, in key order
        std::sort(vinculos.begin(), vinculos.end(), [](const VinculoCalculo &a, const VinculoCalculo &b) {
            const ChaveVinculo &x = a.Chave, &y = b.Chave;
            return std::tie(x.TipoInscricao, x.Inscricao, x.Pis, x.Admissao, x.Categoria)
                < std::tie(y.TipoInscricao, y.Inscricao, y.Pis, y.Admissao, y.Categoria);
        });

        // The pay date comes from the global configuration here, not from CarregarDataPagamento as
        // in Executar.
        r.DataPagamento = ConfiguracaoGlobal().DataPagamento;
        TabelasIndices tabelas;
        tabelas.Carregar(banco);
        TCalculo calculo(tabelas, r.DataPagamento, [&banco] { RegistrarFaltaIndiceSimplificado(banco); });
        r.Edital = calculo.Edital();
        TReferenciasCadastro referencias(banco);

        bool recusa = false;
        const VinculoCalculo *anterior = nullptr;
        Money totalEmpresa;
        // Emits the previous employer's row with its running total and resets the total; before
        // the first link it only resets.
        const auto fecharEmpresa = [&] {
            if (anterior)
                r.Empresas.push_back({anterior->Chave.TipoInscricao, anterior->Chave.Inscricao,
                                      anterior->RazaoSocial.trimmed().toUpper(), r.DataPagamento, totalEmpresa});
            totalEmpresa = Money();
        };
        // the rules may have taken a link found inconsistent out already
        const auto sair = [&](IdEntrada id) {
            // Unmarks only if the entry is still in state 1, but both counters and the refusal
            // flag move either way, so a link the rules already unmarked still counts.
            if (const TRecArvore *x = arvore.Buscar(id); x && x->Estado == 1)
                arvore.DesmarcarTrabalhador(id);
            ++r.Desmarcados;
            ++r.Recusados;
            recusa = true;
        };

        for (const VinculoCalculo &v : vinculos) {
            // A change of inscription type or number closes the previous employer's row before
            // this link starts the next.
            if (anterior && (anterior->Chave.TipoInscricao != v.Chave.TipoInscricao
                             || anterior->Chave.Inscricao != v.Chave.Inscricao))
                fecharEmpresa();
            anterior = &v;

            // Locating the link makes it the tree's current entry, which gives its id on the next
            // line.
            if (!arvore.LocalizarVinculo(v.Chave, 'F'))
                throw ENegocio(QStringLiteral("Vínculo marcado fora da árvore (PIS %1).").arg(v.Chave.Pis));
            const IdEntrada id = arvore.Atual();
            TVinculo vinculo(&banco);
            if (!vinculo.Localizar(v.Chave.TipoInscricao, v.Chave.Categoria, v.Chave.Admissao, v.Chave.Pis,
                                   v.Chave.Inscricao))
                throw ENegocio(QStringLiteral("Falha ao ler o vínculo (código %1).").arg(vinculo.CodigoMensagem));
            // A refused link leaves the movement and gets no computation, no worker row and no
            // entry in Vinculos.
            if (!arvore.ValidarParticipacao(ModoValidacao::Lote, vinculo, OperacaoParticipacao::Simulacao,
                                            &responsavel)) {
                sair(id);
                continue;
            }

            const bool calculado = calculo.Calcular(v.Dados);
            r.Vinculos.push_back(Calculo(v, calculo, calculado, r.Edital));
            // The first link that cannot be computed ends the whole simulation with "0372" and its
            // values; returning skips fecharEmpresa, and Vinculos ends with the failed link.
            if (!calculado) {
                const CalculoVinculo &c = r.Vinculos.back();
                Encerrar(r, QStringLiteral("0372"), TipoMensagem::Informacao, c.ValoresMensagem);
                return;
            }
            const Money base = calculo.BaseMulta();
            // A zero or negative base skips the check; below the minimum, "0449" is logged and the
            // link is unmarked, yet it still falls through to the worker table and the employer
            // total.
            if (base > Money() && base < SaldoMinimo(referencias, v.Chave.Categoria, v.Dados.DataMovimentacao)) {
                arvore.CodigoMensagem = QStringLiteral("0449");
                arvore.RegistrarViolacao(ModoValidacao::Lote, &vinculo, &responsavel);
                sair(id);
            }
            const Money total = calculo.Total();
            totalEmpresa += total;
            r.Trabalhadores.push_back({v.Chave, v.Dados.DataMovimentacao, v.Dados.RemuneracaoAnterior,
                                       v.Dados.RemuneracaoRescisao, v.Dados.AvisoPrevio, v.Dados.SaldoRescisorio,
                                       total, v.NomeEmpregado.trimmed()});
        }
        fecharEmpresa();

        // A refusal wins over emptiness: "0368" as an error, else "0238" only when no link was
        // computed at all.
        if (recusa)
            Encerrar(r, QStringLiteral("0368"), TipoMensagem::Erro);
        else if (r.Vinculos.empty())
            Encerrar(r, QStringLiteral("0238"), TipoMensagem::Informacao);
    });
    // Runs after the lambda's early returns too; a throw skips it.
    arvore.SelecionarNo(atual);
    return r;
}

std::optional<CalculoVinculo> CalcularVinculo(TDBUtils &banco, const ChaveVinculo &chave)
{
    TransactionGuard transacao(banco);
    const Date pagamento = CarregarDataPagamento(banco);
    // Only a non-real date is rejected, unlike Executar, which also rejects Date(0).
    if (!pagamento.isRealDate())
        return std::nullopt;
    FiltroCalculo filtro;
    filtro.TipoInscricao = chave.TipoInscricao;
    filtro.Inscricao = chave.Inscricao;
    filtro.UmVinculo = true;
    filtro.Pis = chave.Pis;
    filtro.Categoria = chave.Categoria;
    filtro.Admissao = chave.Admissao;
    const std::vector<VinculoCalculo> vinculos = CarregarVinculosCalculo(banco, filtro);
    if (vinculos.empty())
        return std::nullopt;
    TabelasIndices tabelas;
    tabelas.Carregar(banco);
    // No missing-index callback is passed, so nothing is logged for this link.
    TCalculo calculo(tabelas, pagamento);
    const bool calculado = calculo.Calcular(vinculos.front().Dados);
    // Committed before the result is built; only reads happened inside.
    transacao.Commit();
    CalculoVinculo c = Calculo(vinculos.front(), calculo, calculado, calculo.Edital());
    // a missing guide factor is the missing index it is, with its competence and edital
    if (!calculado && c.CodigoErro == 0) {
        c.CodigoErro = 372;
        c.ValoresMensagem = ValoresErro(372, ParcelaComFalha(calculo), calculo.Edital());
    }
    return c;
}

FiltroCalculo FiltroDoNo(const TRecArvore &no)
{
    FiltroCalculo f;
    // The root, or any node at level 0, takes every marked link with no employer in the filter.
    if (no.EhRaiz() || no.Nivel() == 0) {
        f.Estados = {1};
        return f;
    }
    f.TipoInscricao = no.TipoInscricao;
    f.Inscricao = no.Inscricao;
    // A link node narrows the employer filter to its full key.
    if (no.EhVinculo()) {
        f.UmVinculo = true;
        f.Pis = no.Pis;
        f.Categoria = no.Categoria;
        f.Admissao = no.Admissao;
    }
    return f;
}

ResultadoCalculoMovimento SimularMovimento(TDBUtils &banco, const FiltroCalculo &filtro)
{
    // Computes only; Gravado stays false.
    return Executar(banco, filtro, false);
}

ResultadoCalculoMovimento CalcularMovimento(TDBUtils &banco, const FiltroCalculo &filtro)
{
    // Each computed link is stored, and all links share one commit.
    return Executar(banco, filtro, true);
}

} // namespace tolv
