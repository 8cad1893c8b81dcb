/*
 * Turns a file sent to the simulated bank into the answer the bank would leave in its mailbox: a
 * processed return, identification keys, balances or a rejected re-send. Each generator first
 * validates the sent lines and, when they fail, returns only an error. Otherwise it returns the
 * answer's lines with employer and worker counts. The shared Depositar finds the sent file (the
 * given path, or the latest of its kind in the journal), reads it within a size limit, runs the
 * generator, and stores the result in BancoSimulado's mailbox under a name made of a prefix and
 * the sent file's base name.
 */
#include "gerador_retorno.h"

#include "fixedwidth/linha_fixa.h"
#include "formats/chave_identificacao/layout_chave.h"
#include "formats/registros_guia/layout_guia.h"
#include "registration/trabalhador.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace tolv::banco {

namespace {

// Every line of the rejected re-send answer is built to this width through CampoTexto.
constexpr int kTamanhoRejeitado = 500;  // the rejected re-send file
// Sent files above 512 MiB are refused before being read whole into memory.
constexpr qint64 kTamanhoMaximo = 512LL * 1024 * 1024;

bool SoDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Empty text is not counted as digits, so an empty bank or agency code fails.
    return !texto.isEmpty();
}

// "ddmmyyyy" as "yyyymmdd" ("00000000" stays).
QString AnoMesDia(const QString &ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

// The sent file's shape: every line 500 characters, a header first, a trailer
// last, only the record types of the layout, at least one employer.
QString VerificarEnviado(const QStringList &linhas)
{
    // Checks stop at the first problem, in this order: line count, then each line's width and
    // record type, then 00 first, 90 last and 10 second. An empty string means the shape is valid.
    if (linhas.size() < 4)
        return QStringLiteral("o arquivo enviado tem %1 linha(s); um arquivo rescisório tem ao menos 4").arg(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).size() != kTamanhoLinhaGuia)
            return QStringLiteral("linha %1: %2 caracteres, esperados %3").arg(i + 1).arg(linhas.at(i).size()).arg(kTamanhoLinhaGuia);
        if (std::holds_alternative<std::monostate>(LerLinhaGuia(linhas.at(i))))
            return QStringLiteral("linha %1: tipo de registro \"%2\" desconhecido").arg(i + 1).arg(linhas.at(i).left(2));
    }
    if (!linhas.first().startsWith(QLatin1String("00")) || !linhas.last().startsWith(QLatin1String("90")))
        return QStringLiteral("o arquivo enviado deve começar pelo registro 00 e terminar pelo 90");
    if (!linhas.at(1).startsWith(QLatin1String("10")))
        return QStringLiteral("linha 2: o registro 00 deve ser seguido de um registro 10");
    return {};
}

// Returns an error naming the date only when it is invalid; a valid date gives the empty string
// that callers test.
QString DataValida(const QDate &d, const char *nome)
{
    return d.isValid() ? QString() : QStringLiteral("%1 inválida").arg(QString::fromUtf8(nome));
}

// The bank's identification key of one link: 23 characters, the same for the
// same link in every run.
QString ChaveIdentificacao(const Registro40 &r)
{
    // Joins the link's key fields and hashes them with SHA-1. The first 23 of the 40 upper-case
    // hex digits become the key, so the same fields always give the same key.
    const ChaveRegistroGuia c = ChaveDoRegistro(r);
    const QByteArray chave = (c.TipoInscricao + c.Inscricao + c.TipoTomador + c.InscricaoTomador + c.Pis + c.Admissao
                              + c.Categoria)
                                 .toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().toUpper().left(23));
}

} // namespace

ResultadoGerador GerarRetornoProcessado(const QStringList &enviadas, const DadosProcessamento &dados)
{
    ResultadoGerador r;
    // Each check runs only while no earlier one has failed, so the error names the first problem.
    r.Erro = VerificarEnviado(enviadas);
    if (r.Erro.isEmpty() && (dados.Banco.size() != 3 || !SoDigitos(dados.Banco)))
        r.Erro = QStringLiteral("banco \"%1\": são 3 dígitos").arg(dados.Banco);
    if (r.Erro.isEmpty() && (dados.Agencia.size() != 5 || !SoDigitos(dados.Agencia)))
        r.Erro = QStringLiteral("agência \"%1\": são 5 dígitos").arg(dados.Agencia);
    const QString pagamento = LerRegistro<Campo00>(enviadas.value(0))[Campo00::DataPagamento];
    // An explicit collection date is used when set. Otherwise the header's payment date is read as
    // ddMMyyyy, and an unparseable one ends in the invalid-date error. The processing date
    // defaults to today.
    const QDate arrecadacao = dados.DataArrecadacao.isValid()
                                  ? dados.DataArrecadacao
                                  : QDate::fromString(pagamento, QStringLiteral("ddMMyyyy"));
    const QDate processamento = dados.DataProcessamento.isValid() ? dados.DataProcessamento : QDate::currentDate();
    if (r.Erro.isEmpty())
        r.Erro = DataValida(arrecadacao, "data de arrecadação (a data de pagamento do arquivo enviado)");
    if (!r.Erro.isEmpty())
        return r;

    for (const QString &linha : enviadas) {
        const RegistroLido lido = LerLinhaGuia(linha);
        if (const Registro10 *enviado = std::get_if<Registro10>(&lido)) {
            // what the bank fills; the check digits of the digitable line go
            Registro10 e = *enviado;
            e[Campo10::Banco] = dados.Banco;
            e[Campo10::Agencia] = dados.Agencia;
            e[Campo10::DataArrecadacao] = arrecadacao.toString(QStringLiteral("yyyyMMdd"));
            e[Campo10::DataProcessamento] = processamento.toString(QStringLiteral("yyyyMMdd"));
            e[Campo10::DigitosLinhaDigitavel] = QString(4, QLatin1Char(' '));
            e[Campo10::Brancos].clear();
            r.Linhas << *EscreverRegistro(e);
            ++r.Empregadores;
        } else {
            r.Linhas << linha;
            // Every record other than 10 passes through unchanged; only 40 records count as
            // workers.
            r.Trabalhadores += std::holds_alternative<Registro40>(lido);
        }
    }
    return r;
}

ResultadoGerador GerarChavesIdentificacao(const QStringList &enviadas)
{
    ResultadoGerador r;
    r.Erro = VerificarEnviado(enviadas);
    if (!r.Erro.isEmpty())
        return r;
    const Registro00 cabecalho = LerRegistro<Campo00>(enviadas.first());
    // The header's ddmmyyyy payment date becomes the yyyymmdd validity of every worker key.
    const QString validade = AnoMesDia(cabecalho[Campo00::DataPagamento]);
    // A generic lambda, so it works for every key record type. Each record's 1-based sequence is
    // the number of lines already written, so the header is 1 and the others follow in order.
    const auto numerar = [&r](auto registro) {
        registro[decltype(registro)::Campo::Sequencia] = QString::number(r.Linhas.size() + 1);
        r.Linhas << *EscreverRegistro(registro);
    };

    {
        using C = CampoChave00;
        RegistroChave00 h;
        h[C::TipoInscricao] = cabecalho[Campo00::TipoInscricao];
        h[C::Inscricao] = cabecalho[Campo00::Inscricao];
        h[C::RazaoSocial] = cabecalho[Campo00::RazaoSocial];
        // Only the first 20 characters of the identifier are kept, trimmed.
        h[C::Identificacao] = cabecalho[Campo00::Identificador].left(20).trimmed();
        h[C::CodigoAplicacao] = QStringLiteral("1");
        h[C::Estado] = QStringLiteral("1");  // accepted
        h[C::Mensagem] = QStringLiteral("ARQUIVO ACATADO");
        numerar(h);
    }
    for (const QString &linha : enviadas) {
        const RegistroLido lido = LerLinhaGuia(linha);
        if (const Registro10 *e = std::get_if<Registro10>(&lido)) {
            using C = CampoChave10;
            RegistroChave10 k;
            k[C::TipoInscricao] = (*e)[Campo10::TipoInscricao];
            k[C::Inscricao] = (*e)[Campo10::Inscricao];
            k[C::RazaoSocial] = (*e)[Campo10::RazaoSocial];
            k[C::Estabelecimento] = (*e)[Campo10::Inscricao];
            // the guide identifier: positions 244-260 of the barcode
            k[C::IdentificadorGuia] = (*e)[Campo10::CodigoBarras].mid(244 - 217, 17);
            k[C::Mensagem] = QStringLiteral("GUIA ACATADA");
            numerar(k);
            ++r.Empregadores;
        } else if (const Registro40 *t = std::get_if<Registro40>(&lido)) {
            using C = CampoChave40;
            ++r.Trabalhadores;
            RegistroChave40 k;
            k[C::TipoInscricao] = (*t)[Campo40::TipoInscricao];
            k[C::Inscricao] = (*t)[Campo40::Inscricao];
            k[C::Pis] = (*t)[Campo40::Pis];
            k[C::Admissao] = AnoMesDia((*t)[Campo40::Admissao]);
            k[C::Categoria] = (*t)[Campo40::Categoria];
            k[C::Nome] = (*t)[Campo40::Nome];
            // The employee code is the running worker count: the first worker is 1, the second 2.
            k[C::CodigoEmpregado] = QString::number(r.Trabalhadores);
            k[C::CodigoMovimentacao] = (*t)[Campo40::CodigoMovimentacao];
            k[C::Movimentacao] = AnoMesDia((*t)[Campo40::Movimentacao]);
            k[C::Saque] = (*t)[Campo40::Saque].trimmed();
            k[C::TipoPensao] = (*t)[Campo40::TipoPensao];
            k[C::Chave] = ChaveIdentificacao(*t);
            k[C::ValidadeGuia] = validade;
            k[C::BaseDados] = QStringLiteral("01");
            k[C::Mensagem] = QStringLiteral("CHAVE DE IDENTIFICACAO GERADA");
            numerar(k);
        }
    }
    return r;
}

std::function<QString(qint64)> NomeTrabalhadorCadastrado(TDBUtils *banco)
{
    // Each call builds a new TTrabalhador on the captured database; an unknown PIS gives an empty
    // name.
    return [banco](qint64 pis) {
        TTrabalhador trabalhador(banco);
        return trabalhador.LocalizarPorPis(QString::number(pis)) ? trabalhador.NO_EMPREGADO.trimmed() : QString();
    };
}

ResultadoGerador GerarSaldos(const QStringList &pedido, const DadosSaldo &dados)
{
    ResultadoGerador r;
    constexpr int kTamanhoPedido = 67;
    // Checks each line's width (67) and leading type (0, 1, 2 or 9), and stops at the first bad
    // line.
    for (qsizetype i = 0; i < pedido.size() && r.Erro.isEmpty(); ++i) {
        const QString &l = pedido.at(i);
        if (l.size() != kTamanhoPedido)
            r.Erro = QStringLiteral("linha %1: %2 caracteres, esperados %3").arg(i + 1).arg(l.size()).arg(kTamanhoPedido);
        else if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}.contains(l.left(1)))
            r.Erro = QStringLiteral("linha %1: tipo de registro \"%2\" desconhecido").arg(i + 1).arg(l.left(1));
    }
    // The request needs at least three lines, starting with type 0 and ending with type 9.
    if (r.Erro.isEmpty() && (pedido.size() < 3 || !pedido.first().startsWith(QLatin1Char('0'))
                             || !pedido.last().startsWith(QLatin1Char('9'))))
        r.Erro = QStringLiteral("a solicitação de saldo deve começar pelo registro 0 e terminar pelo 9");
    const QDate gravacao = dados.Gravacao.isValid() ? dados.Gravacao : QDate::currentDate();
    if (!r.Erro.isEmpty())
        return r;

    const QString data = gravacao.toString(QStringLiteral("ddMMyyyy"));
    // The competence is the month before the recording date: March gives February, and January
    // gives December of the year before.
    const QDate competencia = gravacao.addMonths(-1);
    const QString zeros66(66, QLatin1Char('0'));
    // Each output line is its content fitted to 154 characters plus a six-digit sequence number
    // from 1, 160 characters in all.
    const auto numerar = [&](const QString &linha) {
        r.Linhas << CampoTexto(linha, 154) + CampoNumerico(qint64(r.Linhas.size() + 1), 6);
    };
    // A total is a seven-digit count followed by a sixteen-digit sum in cents.
    const auto total = [&](int linhas, qint64 soma) {
        return CampoNumerico(qint64(linhas), 7) + CampoNumerico(soma, 16);
    };
    const QString &cabecalho = pedido.first();
    numerar(QStringLiteral("0302FGTS") + ExtrairCampo(cabecalho, 2, 15) + QString(30, QLatin1Char(' ')) + data
            + ExtrairCampo(cabecalho, 32, 30) + QString(35, QLatin1Char(' ')) + QString(28, QLatin1Char('0')));

    int trabalhadoresBloco = 0, blocos = 0;
    qint64 somaBloco = 0, somaArquivo = 0;
    QString contaEmpresa, empresaAtual;
    // Writes the current employer's type 8 trailer with its worker count and balance sum, adds the
    // sum to the file total and resets the block. Before the first employer, it does nothing.
    const auto fecharBloco = [&] {
        if (empresaAtual.isEmpty())
            return;
        numerar(QStringLiteral("8") + QString(14, QLatin1Char(' ')) + total(trabalhadoresBloco, somaBloco));
        ++blocos;
        somaArquivo += somaBloco;
        trabalhadoresBloco = 0;
        somaBloco = 0;
    };
    // Only type 2 lines produce output. A block starts whenever the employer field changes, so an
    // employer seen again after another opens a second block and is counted again.
    for (const QString &l : pedido) {
        if (!l.startsWith(QLatin1Char('2')))
            continue;
        const QString empresa = ExtrairCampo(l, 2, 15);
        if (empresa != empresaAtual) {
            fecharBloco();
            empresaAtual = empresa;
            ++r.Empregadores;
            // The account column is the employer's running number padded to 14 digits, repeated on
            // each of its worker lines.
            contaEmpresa = CampoNumerico(qint64(r.Empregadores), 14);
            numerar(QStringLiteral("1") + contaEmpresa + QString(40, QLatin1Char(' ')) + data + data + empresa
                    + QStringLiteral("00") + zeros66);
        }
        ++r.Trabalhadores;
        ++trabalhadoresBloco;
        // Every worker gets the same balance; e.g. 3 workers at 1000 cents give a block sum of
        // 3000.
        somaBloco += dados.SaldoCentavos;
        const QString pis = ExtrairCampo(l, 17, 11);
        // Without a name source, the name column is blank.
        const QString nome = dados.NomeTrabalhador ? dados.NomeTrabalhador(pis.toLongLong()) : QString();
        numerar(QStringLiteral("2") + contaEmpresa + CampoNumerico(qint64(r.Trabalhadores), 11) + CampoTexto(nome, 40)
                + ExtrairCampo(l, 30, 8) + CampoNumerico(dados.SaldoCentavos, 13) + ExtrairCampo(l, 28, 2) + empresa
                + pis + QStringLiteral("0100") + competencia.toString(QStringLiteral("yyyyMM"))
                + QString(29, QLatin1Char('0')));
    }
    fecharBloco();
    // A request with no type 2 line is an error, and the lines written so far are discarded.
    if (r.Trabalhadores == 0) {
        r = ResultadoGerador{};
        r.Erro = QStringLiteral("a solicitação de saldo não pede nenhum vínculo");
        return r;
    }
    // The type 9 trailer holds the employer count, the worker count, the number of blocks and the
    // sum of all blocks.
    numerar(QStringLiteral("9") + CampoNumerico(qint64(r.Empregadores), 7) + CampoNumerico(qint64(r.Trabalhadores), 7)
            + total(blocos, somaArquivo));
    return r;
}

ResultadoGerador GerarReenvioRejeitado(const QStringList &pedido, const QString &motivo)
{
    ResultadoGerador r;
    constexpr int kTamanhoPedido = 90;
    // The same checks as the balance request, but with 90-character lines of type 0, 1 or 9 only.
    for (qsizetype i = 0; i < pedido.size() && r.Erro.isEmpty(); ++i) {
        const QString &l = pedido.at(i);
        if (l.size() != kTamanhoPedido)
            r.Erro = QStringLiteral("linha %1: %2 caracteres, esperados %3").arg(i + 1).arg(l.size()).arg(kTamanhoPedido);
        else if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("9")}.contains(l.left(1)))
            r.Erro = QStringLiteral("linha %1: tipo de registro \"%2\" desconhecido").arg(i + 1).arg(l.left(1));
    }
    if (r.Erro.isEmpty() && (pedido.size() < 3 || !pedido.first().startsWith(QLatin1Char('0'))
                             || !pedido.last().startsWith(QLatin1Char('9'))))
        r.Erro = QStringLiteral("a solicitação de reenvio deve começar pelo registro 0 e terminar pelo 9");
    // The reason must be exactly two digits, from 00 to 16.
    if (r.Erro.isEmpty() && (motivo.size() != 2 || !SoDigitos(motivo) || motivo.toInt() > 16))
        r.Erro = QStringLiteral("motivo \"%1\": de 00 a 16").arg(motivo);
    if (!r.Erro.isEmpty())
        return r;
    for (const QString &l : pedido) {
        const bool guia = l.startsWith(QLatin1Char('1'));
        // Type 1 lines get the reason appended and count as employers. Every line is then fitted
        // to 500 characters.
        r.Linhas << CampoTexto(guia ? l + motivo : l, kTamanhoRejeitado);
        r.Empregadores += guia;
    }
    return r;
}

namespace {

ResultadoDeposito Depositar(BancoSimulado &banco, const QString &arquivoEnviado, const QString &tipo,
                            const QString &prefixoNome, const std::function<ResultadoGerador(const QStringList &)> &gerar,
                            const QString &tipoEnviado = QStringLiteral("GER"))
{
    ResultadoDeposito d;
    // An empty path means the latest send of tipoEnviado still in enviados/. If there is none, the
    // error names which kind was never sent.
    d.ArquivoEnviado = arquivoEnviado.isEmpty() ? banco.UltimoEnviado(tipoEnviado) : arquivoEnviado;
    if (d.ArquivoEnviado.isEmpty()) {
        const QString oQue = tipoEnviado == QLatin1String("GES")   ? QStringLiteral("nenhuma solicitação de saldo foi enviada")
                             : tipoEnviado == QLatin1String("GEP") ? QStringLiteral("nenhuma solicitação de reenvio foi enviada")
                                                                   : QStringLiteral("nenhum arquivo rescisório foi enviado");
        d.Erro = QStringLiteral("%1 ao banco simulado em %2").arg(oQue, banco.Pasta());
        return d;
    }
    const QFileInfo info(d.ArquivoEnviado);
    QFile f(d.ArquivoEnviado);
    // Refuses a missing file, one above the size limit, and one that cannot be opened.
    if (!info.isFile() || info.size() > kTamanhoMaximo || !f.open(QIODevice::ReadOnly)) {
        d.Erro = QStringLiteral("não foi possível ler %1").arg(d.ArquivoEnviado);
        return d;
    }
    // The whole file is split into lines. A generator error is prefixed with the sent file's name.
    const ResultadoGerador g = gerar(DividirLinhas(f.readAll()));
    if (!g.Erro.isEmpty()) {
        d.Erro = QStringLiteral("%1: %2").arg(info.fileName(), g.Erro);
        return d;
    }
    // E.g. prefix "GUIAS_PROCESSADAS_" and "A_2.TLV" give "GUIAS_PROCESSADAS_A_2.TXT", which
    // BancoSimulado::Depositar further prefixes with the id.
    d.Nome = prefixoNome + info.completeBaseName() + QStringLiteral(".TXT");
    d.IdMensagem = banco.Depositar(tipo, d.Nome, MontarConteudo(g.Linhas));
    if (d.IdMensagem < 0)
        d.Erro = QStringLiteral("não foi possível gravar na caixa postal do banco simulado em %1").arg(banco.Pasta());
    d.Empregadores = g.Empregadores;
    d.Trabalhadores = g.Trabalhadores;
    return d;
}

} // namespace

// Processed returns go to the GRP mailbox, built from the latest rescission file (GER) when no
// path is given.
ResultadoDeposito DepositarRetornoProcessado(BancoSimulado &banco, const QString &arquivoEnviado,
                                             const DadosProcessamento &dados)
{
    return Depositar(banco, arquivoEnviado, QStringLiteral("GRP"), QStringLiteral("GUIAS_PROCESSADAS_"),
                     [&](const QStringList &l) { return GerarRetornoProcessado(l, dados); });
}

// Identification keys go to the GRR mailbox, built from the latest GER send.
ResultadoDeposito DepositarChavesIdentificacao(BancoSimulado &banco, const QString &arquivoEnviado)
{
    return Depositar(banco, arquivoEnviado, QStringLiteral("GRR"), QStringLiteral("CHAVES_IDENTIFICACAO_"),
                     GerarChavesIdentificacao);
}

// Rejections also go to GRP, but are built from the latest re-send request (GEP).
ResultadoDeposito DepositarReenvioRejeitado(BancoSimulado &banco, const QString &pedidoEnviado, const QString &motivo)
{
    return Depositar(
        banco, pedidoEnviado, QStringLiteral("GRP"), QStringLiteral("REENVIO_REJEITADO_"),
        [&](const QStringList &l) { return GerarReenvioRejeitado(l, motivo); }, QStringLiteral("GEP"));
}

// Balances go to the GRS mailbox, built from the latest balance request (GES).
ResultadoDeposito DepositarSaldos(BancoSimulado &banco, const QString &pedidoEnviado, const DadosSaldo &dados)
{
    return Depositar(
        banco, pedidoEnviado, QStringLiteral("GRS"), QStringLiteral("SALDOS_"),
        [&](const QStringList &l) { return GerarSaldos(l, dados); }, QStringLiteral("GES"));
}

} // namespace tolv::banco
