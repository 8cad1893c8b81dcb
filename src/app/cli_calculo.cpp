// simulate / calculate: the parcels of the open movement's links, as the
// operation computes them.

#include "cli_commands.h"

#include "core/formatos.h"
#include "core/utilitarios.h"
#include "movement/operacao_calculo.h"

namespace tolv::cli {

namespace {

FiltroCalculo lerFiltro(const QStringList &args)
{
    FiltroCalculo f;
    QStringList a = args;
    if (!a.isEmpty()) {
        const QString insc = ExtrairDigitos(a.takeFirst());
        if (insc.isEmpty())
            throw CliError{QStringLiteral("inscrição inválida")};
        f.Inscricao = insc.toLongLong();
    }
    if (!a.isEmpty()) {
        if (a.size() != 3)
            throw CliError{QStringLiteral("informe PIS, CATEGORIA e ADMISSAO (dd/mm/aaaa) do vínculo")};
        f.UmVinculo = true;
        f.Pis = ExtrairDigitos(a[0]).toLongLong();
        f.Categoria = a[1].toInt();
        f.Admissao = LerData(a[2], false);
        if (!f.Admissao.isRealDate())
            throw CliError{QStringLiteral("data de admissão inválida: %1").arg(a[2])};
    }
    // without a key: the links marked for the open movement
    if (f.Inscricao == 0)
        f.Estados = {1};
    return f;
}

QString data(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QStringLiteral("--/--/----"); }
QString valor(Money m) { return FormatarMoeda(m).rightJustified(13); }

void imprimirVinculo(QTextStream &out, const CalculoVinculo &c)
{
    const VinculoCalculo &v = c.Vinculo;
    out << "\n" << MascararCnpj(QString::number(v.Chave.Inscricao)) << " " << v.RazaoSocial << "\n"
        << "  " << MascararPis(QString::number(v.Chave.Pis)) << " " << v.NomeEmpregado << "  cat " << v.Chave.Categoria
        << "  admissão " << data(v.Chave.Admissao) << "  " << v.Dados.CodigoMovimentacao << " "
        << data(v.Dados.DataMovimentacao) << "\n";
    out << "  parcela  vencimento        depósito           JAM         multa  contribuição  multa contrib.\n";
    for (const ParcelaCalculo &p : c.Parcelas) {
        if (!p.Valida && p.Base.isZero() && p.Deposito.isZero())
            continue;
        out << "  " << p.Codigo << "      " << data(p.DataDevida) << " " << valor(p.Deposito) << " " << valor(p.Jam)
            << " " << valor(p.Multa) << " " << valor(p.Contribuicao) << " " << valor(p.MultaContribuicao)
            << (p.EmDia == QLatin1Char('N') ? "  em atraso" : "") << "\n";
    }
    if (c.Calculado) {
        out << "  total " << FormatarMoeda(c.Total) << "\n";
        return;
    }
    out << "  não calculado: ";
    if (c.CodigoErro == 0) {
        out << "índice da guia não encontrado\n";
        return;
    }
    const QString codigo = CodigoComPrefixo(QStringLiteral("FE"), QString::number(c.CodigoErro));
    out << TUtilitarios::Instancia().Compor(codigo, TipoMensagem::Erro, c.ValoresMensagem).texto << "\n";
}

int executar(Context &c, bool gravar)
{
    const FiltroCalculo filtro = lerFiltro(c.args);
    Sessao sessao;
    TDBUtils &banco = *TDBUtils::Instancia();
    const ResultadoCalculoMovimento r = gravar ? CalcularMovimento(banco, filtro) : SimularMovimento(banco, filtro);
    if (r.Situacao == SituacaoOperacao::SemMovimento)
        throw CliError{QStringLiteral("nenhum movimento aberto: abra um movimento com a data de pagamento antes")};
    if (r.Situacao == SituacaoOperacao::SemVinculos)
        throw CliError{QStringLiteral("nenhum vínculo encontrado")};

    c.out << "data de pagamento " << data(r.DataPagamento) << ", edital " << data(r.Edital) << "\n";
    for (const CalculoVinculo &v : r.Vinculos)
        imprimirVinculo(c.out, v);
    c.out << "\n" << r.Vinculos.size() << " vínculo(s), " << r.NaoCalculados << " não calculado(s), total "
          << FormatarMoeda(r.Total) << (r.Gravado ? " (gravado)" : " (nada gravado)") << "\n";
    return r.NaoCalculados == 0 ? 0 : 1;
}

} // namespace

std::vector<Command> ComandosCalculo()
{
    return {
        {"simulate", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "calcula as parcelas de um vínculo, de um empregador ou dos vínculos marcados, sem gravar",
         [](Context &c) { return executar(c, false); }},
        {"calculate", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "calcula e grava as parcelas nas informações de rescisão",
         [](Context &c) { return executar(c, true); }},
    };
}

} // namespace tolv::cli
