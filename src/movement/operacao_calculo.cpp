#include "operacao_calculo.h"

#include "calculation/datas_indices.h"
#include "calculation/tabelas_indices.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/tipo_arquivo.h"
#include "core/transaction_guard.h"

namespace tolv {

namespace {

// The catalog text of 0372 names the competence (MM/YYYY) whose index is missing
// and the edital (dd/mm/yyyy) it was looked up under.
QStringList ValoresErro(int codigo, const ParcelaCalculo &parcela, Date edital)
{
    if (codigo != 372)
        return {};
    const auto texto = [](Date d, const char *formato) {
        return d.isRealDate() ? FormatarData(QLatin1String(formato), d) : QString();
    };
    return {texto(parcela.Competencia, "mm/yyyy"), texto(edital, "dd/mm/yyyy")};
}

// The parcel that stopped the computation: the first one not valid.
const ParcelaCalculo &ParcelaComFalha(const TCalculo &calculo)
{
    for (const ParcelaCalculo &p : calculo.Parcelas)
        if (!p.Valida)
            return p;
    return calculo.Parcelas.back();
}

ResultadoCalculoMovimento Executar(TDBUtils &banco, const FiltroCalculo &filtro, bool gravar)
{
    ResultadoCalculoMovimento r;
    TransactionGuard transacao(banco);
    r.DataPagamento = CarregarDataPagamento(banco);
    if (!r.DataPagamento.isRealDate() || r.DataPagamento == Date(0)) {
        r.Situacao = SituacaoOperacao::SemMovimento;
        r.Codigo = QStringLiteral("0062");
        return r;
    }
    TabelasIndices tabelas;
    tabelas.Carregar(banco);
    const std::vector<VinculoCalculo> vinculos = CarregarVinculosCalculo(banco, filtro);
    if (vinculos.empty()) {
        r.Situacao = SituacaoOperacao::SemVinculos;
        return r;
    }

    TInconsistencia log(&banco);
    log.NumeroArquivo = ArquivoFechamento;
    if (!log.ExcluirPorArquivo())
        throw ENegocio(QStringLiteral("Falha ao limpar as inconsistências de fechamento."));

    TCalculo calculo(tabelas, r.DataPagamento, [&banco] { RegistrarFaltaIndiceSimplificado(banco); });
    r.Edital = calculo.Edital();
    r.Vinculos.reserve(vinculos.size());
    for (const VinculoCalculo &v : vinculos) {
        CalculoVinculo c;
        c.Vinculo = v;
        c.Calculado = gravar ? Gravar(banco, calculo, v).has_value() : calculo.Calcular(v.Dados);
        c.Parcelas = calculo.Parcelas;
        if (c.Calculado) {
            c.Total = calculo.Total();
            r.Total += c.Total;
        } else {
            c.CodigoErro = calculo.CodigoErro;
            c.ValoresMensagem = ValoresErro(c.CodigoErro, ParcelaComFalha(calculo), r.Edital);
            ++r.NaoCalculados;
        }
        r.Vinculos.push_back(std::move(c));
    }
    transacao.Commit();
    r.Gravado = gravar;
    return r;
}

} // namespace

FiltroCalculo FiltroDoNo(const TRecArvore &no)
{
    FiltroCalculo f;
    if (no.EhRaiz() || no.Nivel() == 0) {
        f.Estados = {1};
        return f;
    }
    f.TipoInscricao = no.TipoInscricao;
    f.Inscricao = no.Inscricao;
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
    return Executar(banco, filtro, false);
}

ResultadoCalculoMovimento CalcularMovimento(TDBUtils &banco, const FiltroCalculo &filtro)
{
    return Executar(banco, filtro, true);
}

} // namespace tolv
