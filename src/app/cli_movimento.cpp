// tree / mark / unmark: the participation tree and the marking of links for the
// open movement, with the same rules and questions as the main window.

#include "cli_arvore.h"
#include "cli_commands.h"
#include "cli_operation_runner.h"

#include "core/configuracao.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/utilitarios.h"
#include "movement/abertura_movimento.h"
#include "movement/operacao_participacao.h"

#include <map>

namespace tolv::cli {

namespace {

// Printed when the operation reports NaoPermitida; mark, unmark and withdraw all use it and then
// exit with 1.
const QString kItemNaoModificavel = QStringLiteral("O item selecionado não pode ser modificado.");

QString data(Date d) { return FormatarData(QStringLiteral("dd/mm/yyyy"), d); }

// Type 1 is masked as a 14-digit CNPJ and type 2 is zero-padded to a 12-digit CEI; any other type
// prints raw. For example, tipo 2 with numero 123 gives "CEI 000000000123".
QString inscricao(int tipo, qint64 numero)
{
    if (tipo == 1)
        return QStringLiteral("CNPJ ") + MascararCnpj(CompletarZeros(QString::number(numero), 14));
    if (tipo == 2)
        return QStringLiteral("CEI ") + CompletarZeros(QString::number(numero), 12);
    return QStringLiteral("tipo %1 %2").arg(tipo).arg(numero);
}

// The number is zero-padded to 11 digits before masking, so a short PIS still fills the mask.
QString pis(qint64 numero) { return MascararPis(CompletarZeros(QString::number(numero), 11)); }

// Link states are numbered 0 to 3, and resumoEstados and imprimirMudancas rely on that numbering;
// any other value prints as "estado N".
QString palavraEstado(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("disponível");
    case 1: return QStringLiteral("participando");
    case 2: return QStringLiteral("fechado");
    case 3: return QStringLiteral("guia processada");
    default: return QStringLiteral("estado %1").arg(estado);
    }
}

// What the node's icon means, in words.
QString palavraIcone(IconeArvore icone)
{
    switch (icone) {
    case IconeArvore::Raiz: return QStringLiteral("responsável");
    case IconeArvore::EmpresaDisponivel:
    case IconeArvore::Disponivel: return palavraEstado(0);
    case IconeArvore::EmpresaParticipando:
    case IconeArvore::Participando: return palavraEstado(1);
    case IconeArvore::EmpresaFechada:
    case IconeArvore::Fechado: return palavraEstado(2);
    case IconeArvore::GuiaProcessada: return palavraEstado(3);
    case IconeArvore::AlteracaoPendente: return QStringLiteral("alteração cadastral pendente");
    }
    // Reached only for a value outside the listed enumerators, which is printed as its number.
    return QString::number(int(icone));
}

// A negative SituacaoConta means there is no account situation, so nothing is appended.
QString situacao(const TRecArvore &e)
{
    return e.SituacaoConta >= 0 ? QStringLiteral(", conta situação %1").arg(e.SituacaoConta) : QString();
}

// Always names the four states 0..3 in order, writing 0 for a state missing from the map, so every
// summary has the same shape; counts for states outside 0..3 are not printed.
QString resumoEstados(const std::map<int, int> &porEstado)
{
    QStringList partes;
    for (int estado = 0; estado <= 3; ++estado) {
        const auto it = porEstado.find(estado);
        partes << QStringLiteral("%1 %2").arg(it == porEstado.end() ? 0 : it->second).arg(palavraEstado(estado));
    }
    return partes.join(QStringLiteral(", "));
}

// Writes one line per entry, indented two spaces per level, then a footer with the link totals by
// state, the pending changes and the inconsistent links of the whole tree.
void imprimirArvore(QTextStream &out, const TArvore &arvore)
{
    int vinculos = 0, alteracoes = 0, inconsistentes = 0;
    std::map<int, int> total;
    for (int i = 0; i < arvore.Quantidade(); ++i) {
        const TRecArvore &e = arvore.Entrada(i);
        out << QString(2 * e.Nivel(), QLatin1Char(' ')) << '[' << palavraIcone(e.Icone);
        // A root of type 'A' is also an employer, so its tag says both.
        if (e.EhRaiz() && e.Tipo == 'A')
            out << " e empregador";
        out << "] " << e.Texto;
        if (e.EhRaiz()) {
            out << " - " << inscricao(e.TipoInscricao, e.Inscricao);
        } else if (e.EhEmpresa()) {
            std::map<int, int> porEstado;
            int n = 0;
            // An employer's links are the entries right after it while the level stays above 1.
            // With an employer at i=3, entries 4 and 5 at level 2 and entry 6 at level 1, only 4
            // and 5 are counted.
            for (int j = i + 1; j < arvore.Quantidade() && arvore.Entrada(j).Nivel() > 1; ++j)
                if (arvore.Entrada(j).EhVinculo()) {
                    ++porEstado[arvore.Entrada(j).Estado];
                    ++n;
                }
            out << " - " << inscricao(e.TipoInscricao, e.Inscricao) << (e.Tipo == 'A' ? " (responsável)" : "")
                << situacao(e) << "; " << n << " vínculo(s)";
            if (n > 0)
                out << ": " << resumoEstados(porEstado);
        } else if (e.EhVinculo()) {
            ++vinculos;
            ++total[e.Estado];
            out << " - PIS " << pis(e.Pis) << ", categoria " << e.Categoria << ", admissão " << data(e.Admissao)
                << situacao(e);
            if (e.Inconsistente) {
                ++inconsistentes;
                out << " (inconsistente)";
            }
        } else {
            // An entry that is neither root, employer nor link is counted as a pending
            // registration change.
            ++alteracoes;
            out << " (nome na ORBEL)";
        }
        out << "\n";
    }
    // The open movement shown in the footer comes from the global configuration, not from the
    // tree.
    const Date pagamento = ConfiguracaoGlobal().DataPagamento;
    out << (pagamento.isRealDate() ? QStringLiteral("movimento aberto: ") + data(pagamento)
                                   : QStringLiteral("nenhum movimento aberto"))
        << " | " << vinculos << " vínculo(s): " << resumoEstados(total) << " | " << alteracoes
        << " alteração(ões) pendente(s) | " << inconsistentes << " inconsistente(s)\n";
}

// Opens the tree; a database without a responsible party has none.
void carregar(TArvore &arvore)
{
    // Throwing here stops every command before it resolves arguments against a tree without a
    // root.
    if (!arvore.Carregar())
        throw CliError{QStringLiteral("não foi possível montar a árvore (nenhum responsável cadastrado?)")};
}

// The node a command acts on: everyone (the root), one employer, or one link.
struct Alvo {
    enum Escopo { Todos, Empresa, Vinculo } escopo = Todos;
    IdEntrada id = SemEntrada;
};

// Accepts 0 arguments (the root), 1 (an employer's inscription) or 4 (inscription, PIS, category
// and admission of one link); 2, 3 or more than 4 arguments are rejected.
void conferirArgumentos(const QStringList &args, const char *comando)
{
    if (args.size() != 0 && args.size() != 1 && args.size() != 4)
        throw CliError{QStringLiteral("uso: tolv-cli %1 [INSCRICAO [PIS CATEGORIA ADMISSAO]]").arg(QLatin1String(comando))};
}

Alvo lerAlvo(TArvore &arvore, const QStringList &args)
{
    Alvo alvo;
    // Entry 0 is the root and is the target when no argument is given.
    alvo.id = arvore.Entrada(0).Id;
    if (args.isEmpty())
        return alvo;
    const QString digitos = ExtrairDigitos(args[0]);
    // Empty or non-numeric input converts to 0, and the test below rejects it.
    const qint64 numero = ConverterInteiro64(digitos).value_or(0);
    if (numero <= 0)
        throw CliError{QStringLiteral("inscrição inválida: %1").arg(args[0])};
    // 12 digits name a CEI, 14 a CNPJ: a CEI and a CNPJ may share the number
    const QList<int> tipos = digitos.size() == 12 ? QList<int>{2} : digitos.size() == 14 ? QList<int>{1} : QList<int>{1, 2};
    // tipo stays 0 if no lookup succeeds. For lengths other than 12 or 14, the CNPJ is tried
    // before the CEI and the first match wins: "123" is looked up as CNPJ 123, then as CEI 123.
    int tipo = 0;
    for (int t : tipos)
        if (arvore.LocalizarEmpresa(t, numero)) {
            tipo = t;
            break;
        }
    if (tipo == 0)
        throw CliError{QStringLiteral("nenhum empregador com a inscrição %1").arg(args[0])};
    alvo.escopo = Alvo::Empresa;
    // LocalizarEmpresa moves the tree's current position, and Atual reads that position back as
    // the target.
    alvo.id = arvore.Atual();
    if (args.size() == 1)
        return alvo;

    // The key reuses the type and number of the employer found above, so the link is searched only
    // within that employer.
    ChaveVinculo chave;
    chave.TipoInscricao = tipo;
    chave.Inscricao = numero;
    chave.Pis = ConverterInteiro64(ExtrairDigitos(args[1])).value_or(0);
    chave.Categoria = int(ConverterInteiro64(args[2]).value_or(0));
    chave.Admissao = LerData(args[3], false);
    // A PIS without digits or a category such as "abc" becomes 0 and fails here, as does an
    // admission that is not a real date.
    if (chave.Pis <= 0 || chave.Categoria <= 0 || !chave.Admissao.isRealDate())
        throw CliError{QStringLiteral("informe PIS, CATEGORIA e ADMISSAO (dd/mm/aaaa) do vínculo")};
    if (!arvore.LocalizarVinculo(chave, 'F'))
        throw CliError{QStringLiteral("nenhum vínculo do PIS %1, categoria %2, admissão %3 nesse empregador")
                           .arg(pis(chave.Pis))
                           .arg(chave.Categoria)
                           .arg(data(chave.Admissao))};
    alvo.escopo = Alvo::Vinculo;
    alvo.id = arvore.Atual();
    return alvo;
}

QString texto(const QString &codigo, TipoMensagem tipo)
{
    // Codes are looked up with the "FE" prefix.
    return TUtilitarios::Instancia().Compor(CodigoComPrefixo(QStringLiteral("FE"), codigo), tipo).texto;
}

// The alerts before marking, answered by --yes / --no (Yes when neither).
// A job that failed or was stopped rolled back: nothing changed.
ResultadoParticipacaoMovimento resultado(const Outcome<ResultadoParticipacaoMovimento> &o)
{
    if (o.how == Outcome<ResultadoParticipacaoMovimento>::How::Failed)
        throw CliError{QStringLiteral("interrompido por erro (nada foi gravado): ") + o.error};
    if (!o.result)
        throw CliError{QStringLiteral("interrompido: nada foi gravado")};
    return *o.result;
}

// Writes one line per changed link: old state, new state, masked PIS, name and employer.
void imprimirMudancas(QTextStream &out, const std::vector<MudancaVinculo> &mudancas)
{
    for (const MudancaVinculo &m : mudancas)
        out << palavraEstado(m.Antes) << " -> " << palavraEstado(m.Depois) << ": PIS " << pis(m.Chave.Pis) << ' '
            << m.Nome << " (" << m.Empresa << ")\n";
}

// Writes one line per refused link: formatted message code, description, employer inscription and
// name, and the worker's PIS and name.
void imprimirRecusas(QTextStream &out, const std::vector<RecusaVinculo> &recusas)
{
    for (const RecusaVinculo &r : recusas)
        out << "recusado " << FormatarCodigoMensagem(r.Codigo) << " - " << r.Descricao << " | "
            << inscricao(r.TipoInscricaoEmpresa, r.InscricaoEmpresa) << ' ' << r.RazaoSocialEmpresa << " | PIS "
            << MascararPis(r.Pis) << ' ' << r.NomeEmpregado << "\n";
}

int cmdTree(Context &c)
{
    if (!c.args.isEmpty())
        throw CliError{QStringLiteral("uso: tolv-cli tree")};
    Sessao sessao;
    TArvore arvore;
    carregar(arvore);
    imprimirArvore(c.out, arvore);
    return 0;
}

int cmdMark(Context &c)
{
    conferirArgumentos(c.args, "mark");
    Sessao sessao;
    TArvore arvore;
    carregar(arvore);
    const Alvo alvo = lerAlvo(arvore, c.args);
    OperacaoMovimento operacao(OperacaoMovimento::Acao::Marcar, arvore, alvo.id);
    const ResultadoParticipacaoMovimento r = resultado(RunOperation(operacao));
    // NaoPermitida and SemMovimento exit with 1 before any list is printed. Recusada and
    // Desistencia print a note and still fall through to the lists and counts.
    switch (r.Situacao) {
    case SituacaoOperacao::NaoPermitida:
        c.out << kItemNaoModificavel << "\n";
        return 1;
    case SituacaoOperacao::SemMovimento:
        c.out << texto(r.Codigo, TipoMensagem::Erro) << "\n";
        return 1;
    case SituacaoOperacao::Recusada:
        c.out << "recusado: " << texto(r.Codigo, TipoMensagem::Erro) << "\n";
        break;
    case SituacaoOperacao::Desistencia:
        c.out << "nada foi marcado (resposta Não)\n";
        break;
    default:
        break;
    }
    imprimirMudancas(c.out, r.Mudancas);
    imprimirRecusas(c.out, r.Recusas);
    c.out << r.Marcados << " vínculo(s) marcado(s), " << r.Recusados << " recusado(s)";
    // a marked link the full validation found inconsistent leaves the movement
    if (r.Desmarcados > 0)
        c.out << ", " << r.Desmarcados << " desmarcado(s)";
    c.out << "\n";
    // Exit 0 only when the operation completed with no refusal; a refused or declined run returns
    // 1 even if some links were marked.
    return r.Situacao == SituacaoOperacao::Concluida && r.Recusados == 0 ? 0 : 1;
}

int cmdUnmark(Context &c)
{
    conferirArgumentos(c.args, "unmark");
    Sessao sessao;
    TArvore arvore;
    carregar(arvore);
    const Alvo alvo = lerAlvo(arvore, c.args);
    OperacaoMovimento operacao(OperacaoMovimento::Acao::Desmarcar, arvore, alvo.id);
    // A No answer leaves no result, so resultado throws its "nothing written" message for it.
    const ResultadoParticipacaoMovimento r = resultado(RunOperation(operacao));
    if (r.Situacao == SituacaoOperacao::NaoPermitida) {
        c.out << kItemNaoModificavel << "\n";
        return 1;
    }
    // A single link that was not marked is reported with exit 0, not treated as an error.
    if (alvo.escopo == Alvo::Vinculo && r.Desmarcados == 0) {
        c.out << "o vínculo não está marcado\n";
        return 0;
    }
    imprimirMudancas(c.out, r.Mudancas);
    c.out << r.Desmarcados << " vínculo(s) desmarcado(s)\n";
    return 0;
}

// Withdraws the closing of a link, an employer's links or everyone's: computed
// values cleared, the links back to available (asks first; --yes confirms).
int cmdWithdraw(Context &c)
{
    conferirArgumentos(c.args, "withdraw");
    Sessao sessao;
    TArvore arvore;
    carregar(arvore);
    const Alvo alvo = lerAlvo(arvore, c.args);
    OperacaoMovimento operacao(OperacaoMovimento::Acao::RetirarFechamento, arvore, alvo.id);
    // The Outcome is kept so that a No answer gets its own message and exit 1 before resultado
    // would throw for the missing result.
    const Outcome<ResultadoParticipacaoMovimento> o = RunOperation(operacao);
    if (o.how == Outcome<ResultadoParticipacaoMovimento>::How::Declined) {
        c.out << "nada foi retirado (resposta Não)\n";
        return 1;
    }
    const ResultadoParticipacaoMovimento r = resultado(o);
    if (r.Situacao == SituacaoOperacao::NaoPermitida) {
        c.out << kItemNaoModificavel << "\n";
        return 1;
    }
    imprimirMudancas(c.out, r.Mudancas);
    c.out << r.Retirados << " fechamento(s) retirado(s)\n";
    return 0;
}

// Without a date: the open movement. With one: opens the movement for it (or
// moves the open one to it), with the window's rules.
int cmdOpen(Context &c)
{
    if (c.args.size() > 1)
        throw CliError{QStringLiteral("uso: tolv-cli open [DD/MM/AAAA]")};
    Sessao sessao;
    TArvore arvore;
    if (c.args.isEmpty()) {
        // Only the payment date is queried and the tree is not loaded, so this works even without
        // a responsible party.
        const Date pagamento = arvore.DataPagamentoMovimento();
        if (!pagamento.isRealDate()) {
            c.out << "nenhum movimento aberto\n";
            return 1;
        }
        c.out << "movimento aberto: " << data(pagamento) << "\n";
        return 0;
    }
    // a database without a responsible party cannot hold a movement
    carregar(arvore);
    // AbrirMovimento interprets the date text itself. On refusal, its code, message type and
    // values make up the text shown.
    const ResultadoAbertura r = AbrirMovimento(arvore, c.args[0]);
    if (!r.Aberto) {
        c.out << TUtilitarios::Instancia()
                     .Compor(CodigoComPrefixo(QStringLiteral("FE"), r.Codigo), r.Tipo, r.Valores)
                     .texto
              << "\n";
        return 1;
    }
    c.out << "movimento aberto: " << data(r.DataPagamento) << "\n";
    // Names the worker that r.Trabalhador points to when Buscar finds it; when it finds nothing,
    // no extra line is printed.
    if (r.PerguntarComplemento)
        if (const TRecArvore *t = arvore.Buscar(r.Trabalhador))
            c.out << "primeiro trabalhador em aberto: " << t->Texto << " - PIS " << pis(t->Pis) << "\n";
    return 0;
}

} // namespace

// Runs the same argument check, tree load and target resolution as mark and unmark, but returns
// only the node id; the scope is dropped.
IdEntrada LerNoArvore(TArvore &arvore, const QStringList &args, const char *comando)
{
    conferirArgumentos(args, comando);
    carregar(arvore);
    return lerAlvo(arvore, args).id;
}

std::vector<Command> ComandosMovimento()
{
    // Each entry is the command name, its usage text, its description and its handler.
    return {
        {"open", "[DD/MM/AAAA]",
         "abre o movimento com a data de pagamento (ou troca a data do movimento aberto); sem data, mostra o "
         "movimento aberto",
         cmdOpen},
        {"tree", "", "mostra a árvore de participação: responsável, empregadores, vínculos e seus estados", cmdTree},
        {"mark", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "marca para o movimento aberto todos os vínculos, os de um empregador ou um vínculo, com as regras de "
         "participação (saída 1 quando algum é recusado)",
         cmdMark},
        {"unmark", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "desmarca todos os vínculos marcados, os de um empregador ou um vínculo", cmdUnmark},
        {"withdraw", "[INSCRICAO [PIS CATEGORIA ADMISSAO]]",
         "retira o fechamento de todos os vínculos, dos de um empregador ou de um vínculo: valores calculados "
         "apagados, vínculos de volta a disponível (pergunta antes; --yes confirma)",
         cmdWithdraw},
    };
}

} // namespace tolv::cli
