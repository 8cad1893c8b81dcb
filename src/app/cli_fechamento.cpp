// close / protocols: closing the open movement (the rescission file written,
// sent and recorded) and the registry of the files sent.

#include "cli_commands.h"

#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/program_directory.h"
#include "core/tipo_arquivo.h"
#include "core/utilitarios.h"
#include "transmission/protocolo.h"
#include "transmission/bankmodule/modulo_comunicacao.h"
#include "movement/operacao_fechamento.h"
#include "cli_operation_runner.h"

namespace tolv::cli {

namespace {

// The module VESK.ini selects; one that cannot work says why before anything is written.
std::unique_ptr<banco::ModuloComunicacao> CriarModulo()
{
    // The returned pointer hands ownership to the caller; a non-empty diagnostic is the only test
    // of whether the module can work, and it throws before the closing operation is even built.
    auto modulo = banco::CriarModuloComunicacao(ConfiguracaoGlobal(), ProgramDirectory::root());
    if (!modulo->Diagnostico().isEmpty())
        throw CliError{QStringLiteral("módulo de comunicação indisponível: ") + modulo->Diagnostico()};
    return modulo;
}

// Looks up the message for a result code under the given type and keeps only its text; cmdClose
// asks for Informacao on success and Erro on failure.
QString texto(const QString &codigo, TipoMensagem tipo) { return TUtilitarios::Instancia().Compor(codigo, tipo).texto; }

// Writes the inconsistency rows recorded for the closing file and returns how many there were;
// when the report cannot be assembled, nothing is printed and 0 is returned, but an assembled
// report prints its title even with no rows.
int listarLog(QTextStream &out)
{
    TInconsistencia inconsistencia;
    DadosRelInconsistencia dados;
    if (!MontarRelInconsistencia(inconsistencia, ArquivoFechamento, ConfiguracaoGlobal().DataEditalProRata, dados))
        return 0;
    out << dados.Titulo << "\n";
    for (const LinhaRelInconsistencia &l : dados.Linhas) {
        out << "  " << l.CodigoDescricao.trimmed();
        if (!l.Empresa.isEmpty())
            out << " | " << l.Empresa;
        // The PIS segment appears when either the worker name or the PIS is present, so one of the
        // two may print empty.
        if (!l.Trabalhador.isEmpty() || !l.Pis.isEmpty())
            out << " | PIS " << l.Pis << ' ' << l.Trabalhador;
        out << "\n";
    }
    return int(dados.Linhas.size());
}

// Totals arrive as integer centavos; for example 123456 becomes the Money for 1234,56 before
// formatting.
QString centavos(qint64 c) { return FormatarMoeda(Money::fromCentavos(c)); }

int cmdClose(Context &c)
{
    // 0 when neither flag is given, 1 for --yes, -1 for --no; the last flag wins when both appear,
    // and any other argument is a usage error.
    int resposta = 0;
    for (const QString &a : c.args) {
        if (a == QLatin1String("--yes"))
            resposta = 1;
        else if (a == QLatin1String("--no"))
            resposta = -1;
        else
            throw CliError{QStringLiteral("uso: tolv-cli close [--yes|--no]")};
    }
    // Opened only after the arguments are accepted, so a usage error never touches the database;
    // the destructor shuts down on every return and throw below.
    Sessao sessao;
    TArvore arvore;
    // A tree that cannot be loaded stops the command before the communication module is created.
    if (!arvore.Carregar())
        throw CliError{QStringLiteral("não foi possível montar a árvore (nenhum responsável cadastrado?)")};
    // Called before the operation is built; its return value is discarded.
    arvore.DataPagamentoMovimento();
    const std::unique_ptr<banco::ModuloComunicacao> modulo = CriarModulo();

    OperacaoFechamento fechamento(arvore, modulo.get());
    // RunOperation receives the confirmation answer; Declined, Failed and Cancelled each end with
    // exit 1 before the result is read.
    const Outcome<ResultadoFechamento> o = RunOperation(fechamento, resposta);
    switch (o.how) {
    case Outcome<ResultadoFechamento>::How::Declined:
        c.out << "fechamento não realizado (resposta Não)\n";
        return 1;
    case Outcome<ResultadoFechamento>::How::Failed:
        c.err << "fechamento interrompido por erro (nada foi gravado): " << o.error << "\n";
        return 1;
    case Outcome<ResultadoFechamento>::How::Cancelled:
        c.err << "fechamento cancelado: nada foi gravado nem enviado\n";
        return 1;
    default:
        break;
    }
    // Every How not handled above reaches this line and reads the result.
    const ResultadoFechamento &r = *o.result;
    switch (r.Situacao) {
    case SituacaoFechamento::Concluido:
        c.out << texto(r.Codigo, TipoMensagem::Informacao) << "\n"
              << "protocolo: " << r.Protocolo << "\n"
              << "enviado em: " << r.DataEnvio << "\n"
              << "identificador do arquivo: " << r.Identificador << "\n"
              << r.Vinculos << " vínculo(s) fechado(s), " << r.Empregadores << " guia(s), total "
              << centavos(r.Totais.TotalGuia()) << "\n";
        return 0;
    case SituacaoFechamento::Cancelado:
        c.err << "fechamento cancelado: nada foi gravado nem enviado\n";
        return 1;
    // Pronto ends with exit 1 and prints nothing.
    case SituacaoFechamento::Pronto:
        return 1;
    default:
        break;
    }
    // The remaining situations print the error text for the code, then the log rows when the
    // result offers the report, all on stderr.
    if (!r.Codigo.isEmpty())
        c.err << texto(r.Codigo, TipoMensagem::Erro) << "\n";
    if (r.OferecerRelatorio)
        listarLog(c.err);
    // A non-empty Aviso gives exit 3, which the help text describes as the bank having received
    // the file while recording failed; it returns before the module status line.
    if (!r.Aviso.isEmpty()) {
        c.err << r.Aviso << "\n";
        return 3;
    }
    // The module status is printed only when there is no message code and the status is not -1.
    if (r.Codigo.isEmpty() && r.StatusModulo != -1)
        c.err << "o módulo de comunicação respondeu " << r.StatusModulo << ": nada foi gravado\n";
    return 1;
}

int cmdProtocols(Context &c)
{
    if (!c.args.isEmpty())
        throw CliError{QStringLiteral("uso: tolv-cli protocols")};
    Sessao sessao;
    TProtocolo protocolo;
    // Listar is called with an empty argument; a failure is raised as an error and lists nothing.
    if (!protocolo.Listar({}))
        throw CliError{QStringLiteral("não foi possível ler os protocolos")};
    int n = 0;
    // After Listar the first record is current; IrProximo runs before each later one, so n ends as
    // the number of records printed.
    for (; n < protocolo.QuantidadeRegistros(); ++n) {
        if (n > 0)
            protocolo.IrProximo();
        c.out << ProtocoloParaExibir(protocolo.Protocolo) << "  "
              << FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), protocolo.DataEnvio) << "  "
              << protocolo.DescricaoArquivo << "  identificador " << protocolo.IdentificadorArquivo << "  válido "
              << (protocolo.Valido.isEmpty() ? QStringLiteral("-") : protocolo.Valido) << "  retorno "
              << (protocolo.DataRetornoNula ? QStringLiteral("-")
                                            : FormatarDataHora(QStringLiteral("dd/mm/yyyy"), protocolo.DataRetorno))
              << "\n";
        const auto empresas = protocolo.EmpresasDoProtocolo();
        // The employer rows of the current protocol, walked with first, eof and next.
        for (empresas->first(); !empresas->eof(); empresas->next())
            c.out << "    empregador " << empresas->field(QStringLiteral("NU_TIPO_INSCRICAO_ENVIO")).toInt() << '/'
                  << CompletarZeros(empresas->field(QStringLiteral("NU_INSCRICAO_ENVIO")).toString(), 14) << ' '
                  << empresas->field(QStringLiteral("NO_RAZAO_SOCIAL")).toString() << "  total "
                  << FormatarMoeda(empresas->field(QStringLiteral("VR_TOTAL_RECOLHIDO")).toMoney()) << "  guia "
                  << empresas->field(QStringLiteral("CO_BARRAS_ENVIO_EMPRESA")).toString() << "\n";
    }
    // n is 0 when the registry is empty, and the exit status is still 0.
    c.out << n << " protocolo(s)\n";
    return 0;
}

} // namespace

std::vector<Command> ComandosFechamento()
{
    // The close summary documents exit codes 1 and 3, matching the returns in cmdClose.
    return {
        {"close", "[--yes|--no]",
         "fecha o movimento aberto: grava o arquivo rescisório, envia ao banco e registra o protocolo (--yes confirma; "
         "saída 1 quando não fecha, 3 quando o banco recebeu o arquivo mas o registro falhou)",
         cmdClose},
        {"protocols", "", "lista o registro de arquivos enviados ao banco, com os protocolos e as guias", cmdProtocols},
    };
}

} // namespace tolv::cli
