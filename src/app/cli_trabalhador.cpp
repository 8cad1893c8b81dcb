// worker add / change: a worker with one link and its termination data, from a
// key=value file and options, through the same operation and ordered rules as
// the worker screen.

#include "cli_commands.h"

#include "core/codigos.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/utilitarios.h"
#include "registration/cadastro_trabalhador.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <QMap>
#include <QRegularExpression>

namespace tolv::cli {

namespace {

// Size limit in bytes passed to LerArquivoDeEntrada for each input file (64 × 1024 = 65536).
constexpr qint64 kLimiteArquivo = 64 * 1024;

// Thrown alone when the action is missing or unknown, and appended to the missing-empresa error.
const QString kUso = QStringLiteral(
    "uso: tolv-cli worker add|change [ARQUIVO] [CAMPO=VALOR...] [--excluir-complementos]");

// Message text for a code: the code gets the "40" prefix through CodigoComPrefixo and is composed
// as an error, and only the text is kept.
QString texto(const QString &codigo)
{
    return TUtilitarios::Instancia().Compor(CodigoComPrefixo(QStringLiteral("40"), codigo), TipoMensagem::Erro).texto;
}

// Blank: no amount.
Money lerValor(const QString &campo, const QString &valor)
{
    // A value that is blank after trimming gives an empty Money and is not an error. Anything else
    // must parse through LerValorDigitado or the field and raw value are reported.
    if (valor.trimmed().isEmpty())
        return Money();
    const auto lido = LerValorDigitado(valor);
    if (!lido)
        throw CliError{QStringLiteral("%1=%2: valor inválido (use 1234,56)").arg(campo, valor)};
    return *lido;
}

// A blank value gives 0 without a range check. Otherwise it must be a whole number from minimo to
// maximo: with 0..9, "12" and "x" both throw, and " 7 " gives 7.
int lerInteiro(const QString &campo, const QString &valor, int minimo, int maximo)
{
    bool ok = false;
    const int n = valor.trimmed().isEmpty() ? 0 : valor.trimmed().toInt(&ok);
    if (!valor.trimmed().isEmpty() && (!ok || n < minimo || n > maximo))
        throw CliError{QStringLiteral("%1=%2: esperado um número de %3 a %4").arg(campo, valor).arg(minimo).arg(maximo)};
    return n;
}

// The fields a file or the options may set, each onto the screen's fields.
using Aplicar = void (*)(DadosTelaTrabalhador &, const QString &campo, const QString &valor);
// Built once on first use and shared. Keys are lower-case because anotar lower-cases each field
// before looking it up. Digit fields drop everything but digits, code fields are upper-cased,
// amounts go through lerValor and small numbers through lerInteiro, so a bad value throws while it
// is applied.
const QMap<QString, Aplicar> &Campos()
{
    static const QMap<QString, Aplicar> campos = {
        {QStringLiteral("pis"), [](auto &d, auto &, auto &v) { d.Pis = ExtrairDigitos(v); }},
        {QStringLiteral("categoria"), [](auto &d, auto &, auto &v) { d.Categoria = v.trimmed(); }},
        {QStringLiteral("nome"), [](auto &d, auto &, auto &v) { d.Nome = v; }},
        {QStringLiteral("sexo"), [](auto &d, auto &c, auto &v) { d.Sexo = lerInteiro(c, v, 0, 9); }},
        {QStringLiteral("grau_instrucao"), [](auto &d, auto &, auto &v) { d.GrauInstrucao = v.trimmed(); }},
        {QStringLiteral("cpf"), [](auto &d, auto &, auto &v) { d.Cpf = ExtrairDigitos(v); }},
        {QStringLiteral("cbo"), [](auto &d, auto &, auto &v) { d.Cbo = v.trimmed(); }},
        {QStringLiteral("ctps"), [](auto &d, auto &, auto &v) { d.Ctps = v.trimmed(); }},
        {QStringLiteral("serie"), [](auto &d, auto &, auto &v) { d.Serie = v.trimmed(); }},
        {QStringLiteral("nascimento"), [](auto &d, auto &, auto &v) { d.Nascimento = v.trimmed(); }},
        {QStringLiteral("admissao"), [](auto &d, auto &, auto &v) { d.Admissao = v.trimmed(); }},
        {QStringLiteral("opcao"), [](auto &d, auto &, auto &v) { d.Opcao = v.trimmed(); }},
        {QStringLiteral("data_movimentacao"), [](auto &d, auto &, auto &v) { d.DataMovimentacao = v.trimmed(); }},
        {QStringLiteral("codigo_movimentacao"),
         [](auto &d, auto &, auto &v) { d.CodigoMovimentacao = v.trimmed().toUpper(); }},
        {QStringLiteral("tipo_aviso"), [](auto &d, auto &c, auto &v) { d.TipoAviso = lerInteiro(c, v, 0, 9); }},
        {QStringLiteral("inicio_aviso"), [](auto &d, auto &, auto &v) { d.InicioAviso = v.trimmed(); }},
        {QStringLiteral("horas"), [](auto &d, auto &, auto &v) { d.Horas = v.trimmed(); }},
        {QStringLiteral("saque"), [](auto &d, auto &, auto &v) { d.Saque = v.trimmed(); }},
        {QStringLiteral("tipo_tomador"), [](auto &d, auto &c, auto &v) { d.TipoTomador = lerInteiro(c, v, 0, 9); }},
        {QStringLiteral("inscricao_tomador"), [](auto &d, auto &, auto &v) { d.InscricaoTomador = ExtrairDigitos(v); }},
        {QStringLiteral("banco"), [](auto &d, auto &, auto &v) { d.Banco = v.trimmed(); }},
        {QStringLiteral("agencia"), [](auto &d, auto &, auto &v) { d.Agencia = v.trimmed(); }},
        {QStringLiteral("conta"), [](auto &d, auto &, auto &v) { d.Conta = v.trimmed(); }},
        {QStringLiteral("data_dissidio"), [](auto &d, auto &, auto &v) { d.DataDissidio = v.trimmed(); }},
        {QStringLiteral("valor_dissidio"), [](auto &d, auto &c, auto &v) { d.ValorDissidio = lerValor(c, v); }},
        {QStringLiteral("remuneracao_anterior"),
         [](auto &d, auto &c, auto &v) { d.RemuneracaoAnterior = lerValor(c, v); }},
        {QStringLiteral("remuneracao_rescisao"),
         [](auto &d, auto &c, auto &v) { d.RemuneracaoRescisao = lerValor(c, v); }},
        {QStringLiteral("aviso_previo"), [](auto &d, auto &c, auto &v) { d.AvisoPrevio = lerValor(c, v); }},
        {QStringLiteral("tipo_pensao"), [](auto &d, auto &, auto &v) { d.TipoPensao = v.trimmed().toUpper(); }},
        {QStringLiteral("valor_pensao"), [](auto &d, auto &c, auto &v) { d.ValorPensao = lerValor(c, v); }},
        {QStringLiteral("saldo_empresa"), [](auto &d, auto &c, auto &v) { d.SaldoEmpresa = lerValor(c, v); }},
    };
    return campos;
}

// The parsed input. Because it is a QMap, fields are later applied in key order, not in the order
// they were given.
struct Entrada {
    QMap<QString, QString> valores;  // field -> value, the options over the file
    bool excluirComplementos = false;
};

// Splits at the first '=', so a value may itself contain '=': "a = x=y" gives field "a" and value
// "x=y". A key given again replaces the earlier value. origem names the file and line, or the
// option, in the error.
void anotar(Entrada &e, const QString &linha, const QString &origem)
{
    // With no '=' indexOf gives -1 and left(-1) returns the whole line. The igual <= 0 test
    // rejects that case as well as a leading '='.
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    const QString campo = linha.left(igual).trimmed().toLower();
    if (igual <= 0 || campo.isEmpty())
        throw CliError{QStringLiteral("%1: esperado CAMPO=VALOR em \"%2\"").arg(origem, linha)};
    // "empresa" is accepted although Campos lacks it, because executar reads it on its own to find
    // the employer.
    if (campo != QLatin1String("empresa") && !Campos().contains(campo))
        throw CliError{QStringLiteral("%1: campo desconhecido \"%2\" (campos: empresa, %3)")
                           .arg(origem, campo, QStringList(Campos().keys()).join(QStringLiteral(", ")))};
    e.valores[campo] = linha.mid(igual + 1).trimmed();
}

// An argument containing '=' is an option, the flag is recognised exactly, and anything else is
// read as a file. Options are kept aside and applied after every file, so they win wherever they
// appear. A later file overrides an earlier one.
Entrada lerEntrada(const QStringList &args)
{
    Entrada e;
    QStringList opcoes;
    for (const QString &a : args) {
        if (a == QLatin1String("--excluir-complementos")) {
            e.excluirComplementos = true;
        } else if (a.contains(QLatin1Char('='))) {
            opcoes << a;
        } else {
            const QString conteudo = QString::fromUtf8(LerArquivoDeEntrada(a, kLimiteArquivo));
            // Counts every physical line, including blank and comment lines, so "file:n" points at
            // the real line.
            int n = 0;
            for (const QString &bruta : conteudo.split(QLatin1Char('\n'))) {
                ++n;
                // Removing '\r' lets files with CRLF line ends parse like LF files.
                const QString linha = QString(bruta).remove(QLatin1Char('\r')).trimmed();
                if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                    continue;
                anotar(e, linha, QStringLiteral("%1:%2").arg(a).arg(n));
            }
        }
    }
    for (const QString &o : opcoes)
        anotar(e, o, QStringLiteral("opção"));
    return e;
}

// The employer: 14 digits a CNPJ, 12 a CEI.
std::pair<int, qint64> lerEmpresa(const QString &valor)
{
    // Only the digits count, so punctuation is allowed. Exactly 14 digits gives type 1 and 12
    // gives type 2; any other count throws.
    const QString digitos = ExtrairDigitos(valor);
    if (digitos.size() != 14 && digitos.size() != 12)
        throw CliError{QStringLiteral("empresa=%1: informe o CNPJ (14 dígitos) ou o CEI (12 dígitos)").arg(valor)};
    return {digitos.size() == 14 ? 1 : 2, digitos.toLongLong()};
}

// add starts a new record for the employer. change needs pis, categoria and admissao to find an
// existing link and starts from its stored data, so fields that are not given keep their values.
// The given fields are then applied, the screen's locks recomputed, the data validated and saved.
// Returns 0 when saved and 1 when refused; bad input is thrown as CliError.
int executar(Context &c, bool inclusao)
{
    const Entrada e = lerEntrada(c.args);
    // The employer is required for both actions: add uses it for the new record and change uses it
    // in the link's key.
    if (!e.valores.contains(QStringLiteral("empresa")))
        throw CliError{QStringLiteral("falta empresa=CNPJ ou CEI\n") + kUso};
    const auto [tipo, inscricao] = lerEmpresa(e.valores.value(QStringLiteral("empresa")));

    Sessao sessao;
    TDBUtils *banco = TDBUtils::Instancia();
    CadastroTrabalhador cadastro(banco);
    DadosTelaTrabalhador d;
    if (inclusao) {
        cadastro.Novo(tipo, inscricao);
        d.TipoInscricao = tipo;
        d.Inscricao = inscricao;
    } else {
        for (const char *chave : {"pis", "categoria", "admissao"})
            if (!e.valores.contains(QLatin1String(chave)))
                throw CliError{QStringLiteral("change: o vínculo é dado por empresa, pis, categoria e admissao")};
        // The link is looked up with the PIS as digits and the category and admission date read as
        // the screen reads them.
        const ChaveVinculo chave{tipo, inscricao, ExtrairDigitos(e.valores.value(QStringLiteral("pis"))).toLongLong(),
                                 CategoriaDoCampo(e.valores.value(QStringLiteral("categoria"))),
                                 DataDoCampo(e.valores.value(QStringLiteral("admissao")))};
        // A database error is reported with its own message. Any other failure is reported as not
        // found, echoing the values as typed.
        if (!cadastro.Carregar(chave)) {
            if (cadastro.CodigoMensagem() == codigos::ErroBanco)
                throw CliError{texto(codigos::ErroBanco)};
            throw CliError{QStringLiteral("vínculo não encontrado: empresa %1, PIS %2, categoria %3, admissão %4")
                               .arg(e.valores.value(QStringLiteral("empresa")), e.valores.value(QStringLiteral("pis")),
                                    e.valores.value(QStringLiteral("categoria")),
                                    e.valores.value(QStringLiteral("admissao")))};
        }
        d = DadosDoCadastro(cadastro.Trabalhador());
    }
    // Skips empresa because Campos has no entry for it. Every other key was checked in anotar, so
    // value() always finds a function here.
    for (auto it = e.valores.cbegin(); it != e.valores.cend(); ++it)
        if (it.key() != QLatin1String("empresa"))
            Campos().value(it.key())(d, it.key(), it.value());
    // the screen's locks: the option date follows the admission date, an
    // indemnified notice has no start date, a worked one no indemnified value
    const EstadoOpcao opcao = AjustarOpcao(CategoriaDoCampo(d.Categoria), DataDoCampo(d.Admissao));
    d.OpcaoHabilitada = opcao.Habilitada;
    d.RemuneracaoAnteriorHabilitada =
        !RemuneracaoAnteriorTravada(DataDoCampo(d.Admissao), DataDoCampo(d.DataMovimentacao));
    // The adjustment can replace the notice type itself, and it can clear the start date or zero
    // the notice amount the user gave.
    const EstadoAviso aviso = AjustarAvisoPrevio(d.TipoAviso, CategoriaDoCampo(d.Categoria));
    d.TipoAviso = aviso.Tipo;
    d.AvisoPrevioHabilitado = aviso.ValorHabilitado;
    if (aviso.LimparInicio)
        d.InicioAviso.clear();
    if (aviso.ZerarValor)
        d.AvisoPrevio = Money();

    const FalhaTela falha = cadastro.Validar(d);
    // Page 0 is reported as Dados Cadastrais and any other page as Dados Financeiros, with the
    // failing control's name. Exit 1.
    if (falha) {
        c.out << "recusado: " << texto(falha.Codigo) << " (página "
              << (falha.Pagina == 0 ? "Dados Cadastrais" : "Dados Financeiros") << ", campo "
              << NomeControle(falha.Controle) << ")\n";
        return 1;
    }
    bool ok;
    if (inclusao) {
        ok = cadastro.Incluir();
    } else {
        // When saving the change would delete complements, nothing is written unless
        // --excluir-complementos was given. Message 0371 explains why, and the exit code is 1.
        const bool excluir = cadastro.ExcluiComplementos();
        if (excluir && !e.excluirComplementos) {
            c.out << texto(QStringLiteral("0371"))
                  << "\nnada foi gravado: repita com --excluir-complementos para excluí-los\n";
            return 1;
        }
        ok = cadastro.Alterar(excluir);
    }
    // A refusal by the record itself at save time also gives exit 1, with the record's own message
    // code.
    if (!ok) {
        c.out << "recusado: " << texto(cadastro.CodigoMensagem()) << "\n";
        return 1;
    }
    // The confirmation reads PIS and name from the saved record: the PIS is padded to 11 digits
    // before masking. Category and admission come from the screen data.
    const TTrabalhador &t = cadastro.Trabalhador();
    c.out << (inclusao ? "trabalhador incluído: " : "trabalhador alterado: ") << "PIS "
          << MascararPis(CompletarZeros(t.NU_PIS, 11)) << ' ' << t.NO_EMPREGADO.trimmed() << ", categoria "
          << d.Categoria << ", admissão " << d.Admissao << "\n";
    return 0;
}

// The first argument picks the action. The rest is passed on in a new Context that shares the same
// output streams.
int cmdWorker(Context &c)
{
    if (c.args.isEmpty())
        throw CliError{kUso};
    const QString acao = c.args.first();
    Context resto{c.args.mid(1), c.out, c.err};
    if (acao == QLatin1String("add"))
        return executar(resto, true);
    if (acao == QLatin1String("change"))
        return executar(resto, false);
    throw CliError{kUso};
}

} // namespace

// Registers the single "worker" command with its usage line and summary.
std::vector<Command> ComandosTrabalhador()
{
    return {
        {"worker", "add|change [ARQUIVO] [CAMPO=VALOR...] [--excluir-complementos]",
         "inclui ou altera um trabalhador com seu vínculo a partir de um arquivo CAMPO=VALOR e de opções, com as "
         "regras da tela de trabalhador (saída 1 quando recusado)",
         cmdWorker},
    };
}

} // namespace tolv::cli
