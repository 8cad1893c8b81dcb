// report: every listing of the reports menu, as text or as a PDF file.
// guide-delete: the guide consultation's deletion.

#include "cli_commands.h"
#include "cli_operation_runner.h"

#include "core/codigos.h"
#include "core/configuracao.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "guides/consulta_guias.h"
#include "guides/relatorios_arquivos.h"
#include "movement/arvore.h"
#include "movement/exclusao_guias.h"
#include "registration/relatorios_cadastro.h"
#include "report/rel_listagem.h"

#include <QDate>
#include <QHash>

namespace tolv::cli {

namespace {

// The options of a report command: "--name value", repeatable, plus --pdf.
struct Opcoes {
    // The report name, taken from the first argument.
    QString nome;
    // Output path from --pdf; when empty, the report is printed as text.
    QString pdf;
    // Every other option, keyed without its leading "--"; a repeated option keeps all its values.
    QMultiHash<QString, QString> valores;

    QStringList todos(const QString &chave) const
    {
        // QMultiHash returns the most recently inserted value first. Reversing restores
        // command-line order: "--empresa A --empresa B" yields A, B.
        QStringList l = valores.values(chave);
        std::reverse(l.begin(), l.end());  // in the order given
        return l;
    }
    // For a repeated option this returns the last value given; a missing option gives an empty
    // string.
    QString um(const QString &chave) const { return valores.value(chave); }
};

const char *const kUso =
    "uso: tolv-cli report NOME [opções] [--pdf ARQUIVO]\n"
    "  empresas\n"
    "  trabalhadores [--empresa TIPO:INSCRICAO]... [--ordem pis|nome|admissao|categoria]\n"
    "  alteracao-cadastral\n"
    "  inconsistencia-fechamento\n"
    "  ocorrencia-saldo [--vinculo TIPO:INSCRICAO:PIS:CATEGORIA:DD/MM/AAAA]\n"
    "  saldo-empresa --empresa TIPO:INSCRICAO [--ordem nome|pis|admissao|categoria]\n"
    "  saldo-trabalhador --vinculo TIPO:INSCRICAO:PIS:CATEGORIA:DD/MM/AAAA\n"
    "  arquivos-enviados | solicita-saldo | solicita-reenvio [--protocolo P] [--inscricao N]...\n"
    "  ocorrencia-chave --arquivo IDENTIFICADOR [--linha-empresa N]... [--linha-trabalhador N]...";

Opcoes LerOpcoes(const QStringList &args)
{
    if (args.isEmpty())
        throw CliError{QString::fromUtf8(kUso)};
    Opcoes o;
    o.nome = args.first();
    // Options after the name are read in pairs. A key without "--" or a key with no value throws,
    // and a repeated --pdf keeps the last path.
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const QString chave = args[i];
        if (!chave.startsWith(QStringLiteral("--")) || i + 1 >= args.size())
            throw CliError{QStringLiteral("opção incompleta: %1\n").arg(chave) + QString::fromUtf8(kUso)};
        if (chave == QLatin1String("--pdf"))
            o.pdf = args[i + 1];
        else
            o.valores.insert(chave.mid(2), args[i + 1]);
    }
    return o;
}

qint64 Numero(const QString &texto, const QString &oque)
{
    const auto n = ConverterInteiro64(texto.trimmed());
    // The trimmed text must both convert and pass EhNumerico, and negatives are rejected, so "-5"
    // or "12a" throws with the label in oque.
    if (!n || *n < 0 || !EhNumerico(texto.trimmed()))
        throw CliError{QStringLiteral("%1 não é um número: \"%2\"").arg(oque, texto)};
    return *n;
}

// Parses TIPO:INSCRICAO and strips punctuation from the number, so "1:12.345.678/0001-90" gives
// type 1 and 12345678000190. Text with no digits is passed on as is, so the error quotes what was
// typed.
EmpresaEscolhida Empresa(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char(':'));
    if (p.size() != 2)
        throw CliError{QStringLiteral("empresa é TIPO:INSCRICAO (1 CNPJ, 2 CEI): \"%1\"").arg(texto)};
    const int tipo = int(Numero(p[0], QStringLiteral("tipo de inscrição")));
    if (tipo != 1 && tipo != 2)
        throw CliError{QStringLiteral("tipo de inscrição é 1 (CNPJ) ou 2 (CEI): \"%1\"").arg(p[0])};
    return {tipo, Numero(ExtrairDigitos(p[1]).isEmpty() ? p[1] : ExtrairDigitos(p[1]), QStringLiteral("inscrição"))};
}

ChaveVinculo Vinculo(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char(':'));
    if (p.size() != 5)
        throw CliError{QStringLiteral("vínculo é TIPO:INSCRICAO:PIS:CATEGORIA:DD/MM/AAAA: \"%1\"").arg(texto)};
    // The first two parts are rejoined and go through Empresa, so they follow the same type and
    // number rules.
    const EmpresaEscolhida e = Empresa(p[0] + QLatin1Char(':') + p[1]);
    // The date must match dd/MM/yyyy exactly.
    const QDate admissao = QDate::fromString(p[4], QStringLiteral("dd/MM/yyyy"));
    if (!admissao.isValid())
        throw CliError{QStringLiteral("data de admissão inválida: \"%1\"").arg(p[4])};
    return {e.TipoInscricao, e.Inscricao, Numero(ExtrairDigitos(p[2]), QStringLiteral("PIS")),
            int(Numero(p[3], QStringLiteral("categoria"))), Date::fromQDate(admissao)};
}

// Every option a report does not know is an error: a typo must not widen the listing.
void Conferir(const Opcoes &o, const QStringList &aceitas)
{
    // Only the distinct keys are checked, so a repeated valid option is accepted.
    for (const QString &k : o.valores.uniqueKeys())
        if (!aceitas.contains(k))
            throw CliError{QStringLiteral("o relatório %1 não tem a opção --%2").arg(o.nome, k)};
}

// Dispatches on the report name, checks that report's allowed options, converts them and builds
// the content. An empty optional from a builder is turned into a database error by cmdReport.
std::optional<ConteudoRelatorio> Montar(TDBUtils &banco, const Opcoes &o)
{
    const QString &n = o.nome;
    if (n == QLatin1String("empresas")) {
        Conferir(o, {});
        return RelatorioEmpresas(banco);
    }
    if (n == QLatin1String("trabalhadores")) {
        Conferir(o, {QStringLiteral("empresa"), QStringLiteral("ordem")});
        std::vector<EmpresaEscolhida> empresas;
        for (const QString &e : o.todos(QStringLiteral("empresa")))
            empresas.push_back(Empresa(e));
        // ordem defaults to "nome" when omitted; a name the lookup does not know yields nothing
        // and throws below.
        const auto ordem = OrdemRelTrabalhadoresDoNome(o.um(QStringLiteral("ordem")).isEmpty() ? QStringLiteral("nome")
                                                                                                : o.um(QStringLiteral("ordem")));
        if (!ordem)
            throw CliError{QStringLiteral("ordem é pis, nome, admissao ou categoria")};
        return RelatorioTrabalhadores(banco, empresas, *ordem);
    }
    if (n == QLatin1String("alteracao-cadastral")) {
        Conferir(o, {});
        return RelatorioAlteracaoCadastral(banco);
    }
    if (n == QLatin1String("inconsistencia-fechamento")) {
        Conferir(o, {});
        return RelatorioInconsistenciaFechamento(banco, ConfiguracaoGlobal().DataEditalProRata);
    }
    if (n == QLatin1String("ocorrencia-saldo")) {
        Conferir(o, {QStringLiteral("vinculo")});
        // Without --vinculo the listing covers every link; with it, only the one parsed key.
        if (o.um(QStringLiteral("vinculo")).isEmpty())
            return RelatorioOcorrenciaSaldo(banco);
        const ChaveVinculo v = Vinculo(o.um(QStringLiteral("vinculo")));
        return RelatorioOcorrenciaSaldo(banco, &v);
    }
    if (n == QLatin1String("saldo-empresa")) {
        Conferir(o, {QStringLiteral("empresa"), QStringLiteral("ordem")});
        if (o.um(QStringLiteral("empresa")).isEmpty())
            throw CliError{QStringLiteral("saldo-empresa precisa de --empresa TIPO:INSCRICAO")};
        const auto ordem = OrdemRelSaldoDoNome(o.um(QStringLiteral("ordem")).isEmpty() ? QStringLiteral("nome")
                                                                                       : o.um(QStringLiteral("ordem")));
        if (!ordem)
            throw CliError{QStringLiteral("ordem é nome, pis, admissao ou categoria")};
        return RelatorioSaldoEmpresa(banco, Empresa(o.um(QStringLiteral("empresa"))), *ordem);
    }
    if (n == QLatin1String("saldo-trabalhador")) {
        Conferir(o, {QStringLiteral("vinculo")});
        if (o.um(QStringLiteral("vinculo")).isEmpty())
            throw CliError{QStringLiteral("saldo-trabalhador precisa de --vinculo TIPO:INSCRICAO:PIS:CATEGORIA:DD/MM/AAAA")};
        return RelatorioSaldoTrabalhador(banco, Vinculo(o.um(QStringLiteral("vinculo"))));
    }
    // The three sent-file listings share their options and differ only in the file kind passed on.
    const QHash<QString, ArquivoEnviado> enviados{{QStringLiteral("arquivos-enviados"), ArquivoEnviado::Rescisorio},
                                                  {QStringLiteral("solicita-saldo"), ArquivoEnviado::SolicitaSaldo},
                                                  {QStringLiteral("solicita-reenvio"), ArquivoEnviado::SolicitaReenvio}};
    if (enviados.contains(n)) {
        Conferir(o, {QStringLiteral("protocolo"), QStringLiteral("inscricao")});
        FiltroArquivosEnviados filtro;
        filtro.Protocolo = o.um(QStringLiteral("protocolo"));
        for (const QString &i : o.todos(QStringLiteral("inscricao")))
            filtro.Inscricoes.push_back(Numero(ExtrairDigitos(i).isEmpty() ? i : ExtrairDigitos(i), QStringLiteral("inscrição")));
        return RelatorioArquivosEnviados(banco, enviados.value(n), filtro);
    }
    if (n == QLatin1String("ocorrencia-chave")) {
        Conferir(o, {QStringLiteral("arquivo"), QStringLiteral("linha-empresa"), QStringLiteral("linha-trabalhador")});
        SelecaoOcorrenciaChave s;
        s.IdentificadorArquivo = o.um(QStringLiteral("arquivo")).trimmed();
        if (s.IdentificadorArquivo.isEmpty())
            throw CliError{QStringLiteral("ocorrencia-chave precisa de --arquivo IDENTIFICADOR")};
        for (const QString &l : o.todos(QStringLiteral("linha-empresa")))
            s.LinhasEmpresa.push_back(int(Numero(l, QStringLiteral("linha"))));
        for (const QString &l : o.todos(QStringLiteral("linha-trabalhador")))
            s.LinhasEmpregado.push_back(int(Numero(l, QStringLiteral("linha"))));
        // Worker lines are accepted only with exactly one employer line. Employer lines alone may
        // be any number, including none.
        if (!s.LinhasEmpregado.empty() && s.LinhasEmpresa.size() != 1)
            throw CliError{QStringLiteral("--linha-trabalhador pede exatamente uma --linha-empresa")};
        return RelatorioOcorrenciaChaveIdentificacao(banco, s);
    }
    throw CliError{QStringLiteral("relatório desconhecido: %1\n").arg(n) + QString::fromUtf8(kUso)};
}

// Prints the title, the header lines, the column line, then each group's header lines and its rows
// indented two spaces.
void ImprimirTexto(QTextStream &out, const ConteudoRelatorio &c)
{
    out << c.Titulo.trimmed() << "\n";
    for (const QString &l : c.Cabecalho)
        out << l << "\n";
    // Joins every cell with " | ", empty cells included.
    const auto semVazias = [](const QStringList &l) { return l.join(QStringLiteral(" | ")); };
    // The column line is printed only if at least one column has text.
    if (!c.Colunas.join(QString()).isEmpty())
        out << semVazias(c.Colunas) << "\n";
    for (const GrupoRelatorio &g : c.Grupos) {
        for (const QString &l : g.Cabecalho)
            out << l << "\n";
        for (const QStringList &linha : g.Linhas)
            out << "  " << semVazias(linha) << "\n";
    }
}

int cmdReport(Context &c)
{
    const Opcoes o = LerOpcoes(c.args);
    Sessao sessao;
    const auto conteudo = Montar(*TDBUtils::Instancia(), o);
    // A nullopt from Montar is reported with the RE-prefixed database error code and its composed
    // message.
    if (!conteudo)
        throw CliError{CodigoComPrefixo(QStringLiteral("RE"), codigos::ErroBanco) + QStringLiteral(" - ")
                       + TUtilitarios::Instancia()
                             .Compor(CodigoComPrefixo(QStringLiteral("RE"), codigos::ErroBanco), TipoMensagem::Erro)
                             .texto};
    if (conteudo->Vazio()) {
        // nothing to print is no failure; no file is written
        c.out << (conteudo->TextoSemDados.isEmpty()
                      ? TUtilitarios::Instancia().Compor(QStringLiteral("RE0086"), TipoMensagem::Informacao).texto
                      : conteudo->TextoSemDados)
              << "\n";
        return 0;
    }
    if (o.pdf.isEmpty()) {
        ImprimirTexto(c.out, *conteudo);
        return 0;
    }
    // The system version string is passed to the PDF export; on failure the path and error text
    // are thrown.
    const ResultadoSaida r = ExportarListagemPdf(*conteudo, o.pdf, VersaoSistema(true));
    if (!r.ok)
        throw CliError{QStringLiteral("%1: %2").arg(o.pdf, r.erro)};
    c.out << o.pdf << ": " << r.paginas << " página(s)\n";
    return 0;
}

// Each code is reduced to digits and matched against the full guide list before anything is
// deleted, so one unknown or empty code aborts the whole command.
int cmdGuideDelete(Context &c)
{
    if (c.args.isEmpty())
        throw CliError{QStringLiteral("uso: tolv-cli guide-delete CODIGO...")};
    Sessao sessao;
    TDBUtils &banco = *TDBUtils::Instancia();
    std::vector<GuiaParaExcluir> guias;
    const auto todas = ListarGuias(banco, TipoConsultaGuia::Todas);
    if (!todas)
        throw CliError{QStringLiteral("não foi possível ler as guias (nada foi excluído)")};
    for (const QString &a : c.args) {
        const QString codigo = ExtrairDigitos(a);
        const auto g = std::find_if(todas->begin(), todas->end(),
                                    [&](const GuiaConsultada &x) { return x.CodigoBarras == codigo; });
        if (codigo.isEmpty() || g == todas->end())
            throw CliError{QStringLiteral("guia não encontrada: %1 (nada foi excluído)").arg(a)};
        // Each deletion entry carries the barcode plus the inscription type and number of the
        // matching listed guide.
        guias.push_back({codigo, g->TipoInscricao, g->Inscricao});
    }
    TArvore arvore(&banco);
    arvore.DataPagamentoMovimento();
    arvore.Carregar();
    OperacaoExclusaoGuias exclusao(arvore, std::move(guias), QStringLiteral("GR"));
    // naming the guides on the command line is the confirmation
    const Outcome<ResultadoExclusaoGuias> o = RunOperation(exclusao, 1);
    const ResultadoExclusaoGuias &r = *o.result;
    if (!r.Ok)
        throw CliError{QStringLiteral("GR%1 - ").arg(r.Codigo)
                       + TUtilitarios::Instancia().Compor(QStringLiteral("GR") + r.Codigo, TipoMensagem::Erro).texto
                       + QStringLiteral(" (nenhuma guia foi excluída)")};
    c.out << r.Excluidas << " guia(s) excluída(s)\n";
    // Lists each link the deletion returned to state 2, by employer and name.
    for (const MudancaVinculo &m : r.Mudancas)
        c.out << "de volta ao estado 2: " << m.Empresa << " / " << m.Nome << "\n";
    return 0;
}

} // namespace

std::vector<Command> ComandosRelatorios()
{
    // The report and guide-delete entries: name, usage text, description and handler.
    return {
        {"report", "NOME [opções] [--pdf ARQUIVO]",
         "imprime uma listagem do menu Relatórios (sem --pdf, como texto); \"report\" sem nome lista as opções",
         cmdReport},
        {"guide-delete", "CODIGO...",
         "exclui guias (tudo ou nada); vínculos sem outra guia processada voltam ao estado 2", cmdGuideDelete},
    };
}

} // namespace tolv::cli
