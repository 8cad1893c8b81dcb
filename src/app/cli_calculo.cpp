// simulate / calculate: the parcels of the open movement's links, as the
// operations compute them: the simulation of the marked links (with the rules
// checked again) and the calculation that stores them.

#include "cli_arvore.h"
#include "cli_commands.h"
#include "cli_operation_runner.h"

#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "movement/operacao_calculo.h"

namespace tolv::cli {

namespace {

// The first argument is reduced to its digits, so "12.345" is read as 12345, and an argument with
// no digits is refused. After it come either none or exactly three more arguments.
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
        // PIS and category are not checked: text with no digits turns into 0 and is passed on as
        // such.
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

// A date that is not real prints as a fixed placeholder of the same width, so the columns stay
// aligned.
QString data(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QStringLiteral("--/--/----"); }
// Money is right-justified to 13 characters to line up under the parcel header.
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
        // A parcel is hidden only when it is invalid and both its base and its deposit are zero.
        // An invalid parcel that has either value is still printed.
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
    // An error code of 0 is taken as a missing guide index. Any other code is prefixed with "FE"
    // and composed with the link's message values.
    if (c.CodigoErro == 0) {
        out << "índice da guia não encontrado\n";
        return;
    }
    const QString codigo = CodigoComPrefixo(QStringLiteral("FE"), QString::number(c.CodigoErro));
    out << TUtilitarios::Instancia().Compor(codigo, TipoMensagem::Erro, c.ValoresMensagem).texto << "\n";
}

void resumo(QTextStream &out, const std::vector<CalculoVinculo> &vinculos, bool gravado)
{
    // Only calculated links add to the total, and the others are counted apart. The `gravado` flag
    // only picks the suffix that is printed.
    int naoCalculados = 0;
    Money total;
    for (const CalculoVinculo &v : vinculos) {
        if (v.Calculado)
            total += v.Total;
        else
            ++naoCalculados;
    }
    out << "\n" << vinculos.size() << " vínculo(s), " << naoCalculados << " não calculado(s), total "
        << FormatarMoeda(total) << (gravado ? " (gravado)" : " (nada gravado)") << "\n";
}

QString inscricaoEmpresa(int tipo, qint64 numero)
{
    // Type 1 is padded to 14 digits and masked as a CNPJ; any other type is padded to 12 and shown
    // unmasked. Example: 123 of type 2 gives "000000000123".
    const QString digitos = CompletarZeros(QString::number(numero), tipo == 1 ? 14 : 12);
    return tipo == 1 ? MascararCnpj(digitos) : digitos;
}

// The marked links of everyone, an employer or a link, as the movement view
// simulates them: exit 1 when the simulation ends with a message instead of its
// window.
int simular(Context &c)
{
    // The session is opened before the tree. Locals are destroyed in reverse order, so the tree
    // goes away before the session closes the application.
    Sessao sessao;
    TArvore arvore;
    if (!arvore.DataPagamentoMovimento().isRealDate())
        throw CliError{QStringLiteral("nenhum movimento aberto: abra um movimento com a data de pagamento antes")};
    // The node comes from the arguments; a bad form or a key that is not found throws CliError
    // with this command's usage.
    const IdEntrada no = LerNoArvore(arvore, c.args, "simulate");
    OperacaoSimulacao simulacao(arvore, no);
    const ResultadoSimulacao r = *RunOperation(simulacao).result;

    if (r.DataPagamento.isRealDate())
        c.out << "data de pagamento " << data(r.DataPagamento) << ", edital " << data(r.Edital) << "\n";
    for (const CalculoVinculo &v : r.Vinculos)
        imprimirVinculo(c.out, v);
    if (!r.Empresas.empty()) {
        c.out << "\nempregador                          data prevista   valor a recolher\n";
        for (const EmpresaSimulada &e : r.Empresas)
            c.out << inscricaoEmpresa(e.TipoInscricao, e.Inscricao) << " " << e.RazaoSocial << "  "
                  << data(e.DataPrevista) << "  " << FormatarMoeda(e.Valor) << "\n";
    }
    if (!r.Vinculos.empty())
        resumo(c.out, r.Vinculos, false);
    // Links that the simulation unmarked are only counted here; details are in the closing
    // inconsistency report.
    if (r.Desmarcados > 0)
        c.out << r.Desmarcados << " vínculo(s) desmarcado(s): veja o relatório de inconsistências de fechamento\n";
    // Exit 0 only when the result would open its window. Any other ending prints its message,
    // except code "0372", and returns 1.
    if (r.MostrarJanela())
        return 0;
    // the failed link already printed its message
    if (r.Codigo != QLatin1String("0372"))
        c.out << TUtilitarios::Instancia()
                     .Compor(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), r.Tipo, r.Valores)
                     .texto
              << "\n";
    return 1;
}

int calcular(Context &c)
{
    // The filter is parsed before the session, so bad arguments fail without opening the database.
    const FiltroCalculo filtro = lerFiltro(c.args);
    Sessao sessao;
    TDBUtils &banco = *TDBUtils::Instancia();
    const ResultadoCalculoMovimento r = CalcularMovimento(banco, filtro);
    if (r.Situacao == SituacaoOperacao::SemMovimento)
        throw CliError{QStringLiteral("nenhum movimento aberto: abra um movimento com a data de pagamento antes")};
    if (r.Situacao == SituacaoOperacao::SemVinculos)
        throw CliError{QStringLiteral("nenhum vínculo encontrado")};

    c.out << "data de pagamento " << data(r.DataPagamento) << ", edital " << data(r.Edital) << "\n";
    for (const CalculoVinculo &v : r.Vinculos)
        imprimirVinculo(c.out, v);
    resumo(c.out, r.Vinculos, r.Gravado);
    // Exit 1 when any link could not be calculated, even if the others were stored.
    return r.NaoCalculados == 0 ? 0 : 1;
}

} // namespace

std::vector<Command> ComandosCalculo()
{
    return {
        {"simulate", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "simula os vínculos marcados de todos, de um empregador ou um vínculo, sem gravar os valores: as regras "
         "de participação são conferidas de novo e quem não passa é desmarcado",
         simular},
        {"calculate", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "calcula e grava as parcelas nas informações de rescisão",
         calcular},
    };
}

} // namespace tolv::cli
