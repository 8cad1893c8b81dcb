/*
 * Builds the printable contents of the registration listings. Each report runs SQL through
 * TDBUtils::Abrir and walks the result set from first() until eof(). It fills a ConteudoRelatorio
 * with a title, column captions, report header lines and groups of text rows. Most reports pass a
 * filling lambda to Montar. Groups are opened whenever the employer key changes between
 * consecutive rows, so each query's ORDER BY must keep an employer's rows together. The
 * anonymous-namespace helpers format the employer header line and the OR filter for chosen
 * employers. Catalog message texts are fetched one code at a time.
 */
#include "relatorios_cadastro.h"

#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/result_set.h"
#include "core/sql_literais.h"
#include "core/tipo_arquivo.h"

#include <map>

namespace tolv {

namespace {

using namespace linhas_relatorio;

// A number kept as text (work card, series): zero-filled to the width when numeric.
QString DigitosTexto(const QString &texto, int largura)
{
    // The input is trimmed first, so " 123 " is tested and filled as "123".
    const QString t = texto.trimmed();
    // The isEmpty test keeps an empty or blank field empty whatever EhNumerico says about "". A
    // non-numeric value such as "A12" comes back trimmed but unfilled.
    return EhNumerico(t) && !t.isEmpty() ? CompletarZeros(t, largura) : t;
}

// Shared header line for one employer: "EMPRESA: " plus the inscription formatted for its type,
// then " - " and the name.
QString Empresa(int tipo, qint64 inscricao, const QString &nome)
{
    return QStringLiteral("EMPRESA: ") + TextoInscricaoRel(tipo, inscricao) + QStringLiteral(" - ") + nome;
}

// For the pairs (1, 123) and (2, 456) with alias "EMP", this yields "(EMP.NU_TIPO_INSO_EMPRA = 1
// AND EMP.NU_INSCRICAO = 123) OR (EMP.NU_TIPO_INSO_EMPRA = 2 AND EMP.NU_INSCRICAO = 456)". An
// empty list yields an empty string, so the caller must not add WHERE in that case.
QString EmpresasEscolhidas(const std::vector<EmpresaEscolhida> &escolhidas, const QString &alias)
{
    QStringList c;
    for (const EmpresaEscolhida &e : escolhidas)
        c << QStringLiteral("(%1.NU_TIPO_INSO_EMPRA = %2 AND %1.NU_INSCRICAO = %3)")
                 .arg(alias)
                 .arg(e.TipoInscricao)
                 .arg(e.Inscricao);
    // The parentheses around each pair keep AND binding inside its pair once the pairs are joined
    // by OR.
    return c.join(QStringLiteral(" OR "));
}

} // namespace

// Runs one query per call and performs no caching; RelatorioOcorrenciaSaldo adds its own cache on
// top.
QString TextoMensagemCatalogo(TDBUtils &banco, int codigo)
{
    const auto rs = banco.Abrir(QStringLiteral("SELECT DE_MENSAGEM FROM SFGTBT13_MENSAGEM_SISTEMA WHERE NU_MENSAGEM = ")
                                + QString::number(codigo));
    const QString numero = FormatarCodigoMensagem(codigo);
    // A code missing from the catalog still prints as the formatted number alone, never as an
    // empty cell.
    if (rs->rowCount() == 0)
        return numero;
    rs->first();
    // Only the first row is read, and the catalog text is trimmed before it is joined to the code.
    return numero + QStringLiteral(" - ") + rs->field(0).toString().trimmed();
}

// Lists the employers that can be chosen for the worker listing: states 'E' and 'A', ordered by
// name, type and inscription.
std::optional<std::vector<EmpresaEscolhida>> ListarEmpresasRelatorio(TDBUtils &banco)
{
    try {
        const auto rs = banco.Abrir(QStringLiteral("SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL FROM SFGTBG02_EMPRESA "
                                                   "WHERE IC_ESTADO_EMPRESA IN ('E', 'A') "
                                                   "ORDER BY NO_RAZAO_SOCIAL, NU_TIPO_INSO_EMPRA, NU_INSCRICAO"));
        std::vector<EmpresaEscolhida> out;
        for (rs->first(); !rs->eof(); rs->next())
            out.push_back({int(Numero(*rs, "NU_TIPO_INSO_EMPRA")), Numero(*rs, "NU_INSCRICAO"), Texto(*rs, "NO_RAZAO_SOCIAL")});
        return out;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The lookup key is trimmed and upper-cased, so " nome " maps to Nome. The static map is built
// once, on the first call.
std::optional<OrdemRelTrabalhadores> OrdemRelTrabalhadoresDoNome(const QString &nome)
{
    static const std::map<QString, OrdemRelTrabalhadores> k = {
        {QStringLiteral("PIS"), OrdemRelTrabalhadores::Pis},
        {QStringLiteral("NOME"), OrdemRelTrabalhadores::Nome},
        {QStringLiteral("ADMISSAO"), OrdemRelTrabalhadores::Admissao},
        {QStringLiteral("CATEGORIA"), OrdemRelTrabalhadores::Categoria},
    };
    const auto it = k.find(nome.trimmed().toUpper());
    return it == k.end() ? std::nullopt : std::optional(it->second);
}

// Accepts the same four names as the worker order, mapped to the balance report's own enum.
std::optional<OrdemRelSaldo> OrdemRelSaldoDoNome(const QString &nome)
{
    static const std::map<QString, OrdemRelSaldo> k = {
        {QStringLiteral("NOME"), OrdemRelSaldo::Nome},
        {QStringLiteral("PIS"), OrdemRelSaldo::Pis},
        {QStringLiteral("ADMISSAO"), OrdemRelSaldo::Admissao},
        {QStringLiteral("CATEGORIA"), OrdemRelSaldo::Categoria},
    };
    const auto it = k.find(nome.trimmed().toUpper());
    return it == k.end() ? std::nullopt : std::optional(it->second);
}

// Uses two queries. The first, over states 'R' and 'A', supplies the responsible party for the
// report header. The second, over states 'E' and 'A', supplies the employer rows.
std::optional<ConteudoRelatorio> RelatorioEmpresas(TDBUtils &banco)
{
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("RELATÓRIO PARA CONFERÊNCIA");
        c.Paisagem = true;
        const auto resp = banco.Abrir(QStringLiteral(
            "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, NO_CONTATO, NU_DDD, NU_TELEFONE, "
            "CO_ENDERECO_VIRTUAL_CONTATO FROM SFGTBG02_EMPRESA WHERE IC_ESTADO_EMPRESA IN ('R', 'A')"));
        // When several employers qualify as responsible, only the first row returned is used. With
        // none, the header keeps just its title line.
        if (resp->rowCount() > 0) {
            resp->first();
            c.Cabecalho << QStringLiteral("RELAÇÃO DAS EMPRESAS CONSTANTES NA BASE")
                        << QStringLiteral("RESPONSÁVEL: ")
                    + TextoInscricaoRel(int(Numero(*resp, "NU_TIPO_INSO_EMPRA")), Numero(*resp, "NU_INSCRICAO"))
                    + QStringLiteral(" - ") + Texto(*resp, "NO_RAZAO_SOCIAL")
                        << QStringLiteral("NOME CONTATO: ") + Texto(*resp, "NO_CONTATO")
                        << QStringLiteral("TELEFONE: (") + TextoDigitosRel(Numero(*resp, "NU_DDD"), 4)
                    + QStringLiteral(") ") + Texto(*resp, "NU_TELEFONE")
                        << QStringLiteral("INTERNET: ") + Texto(*resp, "CO_ENDERECO_VIRTUAL_CONTATO");
        } else {
            c.Cabecalho << QStringLiteral("RELAÇÃO DAS EMPRESAS CONSTANTES NA BASE");
        }
        c.Colunas = {QStringLiteral("EMPRESA"), QStringLiteral("INSCRIÇÃO"), QStringLiteral("ENDEREÇO"),
                     QStringLiteral("BAIRRO"),  QStringLiteral("CIDADE"),    QStringLiteral("UF"),
                     QStringLiteral("CEP"),     QStringLiteral("CNAE"),      QStringLiteral("FPAS"),
                     QStringLiteral("SIMPLES"), QStringLiteral("TELEFONE")};
        const auto rs = banco.Abrir(QStringLiteral(
            "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL, DE_LOGRADOURO, NO_BAIRRO, NO_LOCALIDADE, SG_UF, "
            "NU_CEP, NU_IBGE, NU_INSS, NU_SIMPLES, NU_DDD, NU_TELEFONE FROM SFGTBG02_EMPRESA "
            "WHERE IC_ESTADO_EMPRESA IN ('E', 'A') ORDER BY NO_RAZAO_SOCIAL, NU_TIPO_INSO_EMPRA, NU_INSCRICAO"));
        // Every employer goes into a single group with no header of its own.
        GrupoRelatorio g;
        for (rs->first(); !rs->eof(); rs->next()) {
            // A DDD of zero drops the parenthesised prefix, so the phone column holds only the
            // number. A DDD of 61 prints TextoDigitosRel(61, 4) in parentheses before the number.
            const qint64 ddd = Numero(*rs, "NU_DDD");
            g.Linhas.append({Texto(*rs, "NO_RAZAO_SOCIAL"),
                             TextoInscricaoRel(int(Numero(*rs, "NU_TIPO_INSO_EMPRA")), Numero(*rs, "NU_INSCRICAO")),
                             Texto(*rs, "DE_LOGRADOURO"), Texto(*rs, "NO_BAIRRO"), Texto(*rs, "NO_LOCALIDADE"),
                             Texto(*rs, "SG_UF"), TextoCepRel(Numero(*rs, "NU_CEP")), Texto(*rs, "NU_IBGE"),
                             Texto(*rs, "NU_INSS"), Texto(*rs, "NU_SIMPLES"),
                             (ddd ? QStringLiteral("(") + TextoDigitosRel(ddd, 4) + QStringLiteral(") ") : QString())
                                 + Texto(*rs, "NU_TELEFONE")});
        }
        // With no employers the content has no groups at all, rather than one empty group.
        if (!g.Linhas.isEmpty())
            c.Grupos.append(g);
    });
}

std::optional<ConteudoRelatorio> RelatorioTrabalhadores(TDBUtils &banco, const std::vector<EmpresaEscolhida> &escolhidas,
                                                        OrdemRelTrabalhadores ordem)
{
    // The chosen order only sorts links within an employer. The employer columns always come first
    // in the ORDER BY, so each employer's rows stay contiguous for the grouping below.
    QString coluna;
    switch (ordem) {
    case OrdemRelTrabalhadores::Pis: coluna = QStringLiteral("EMPG.NU_PIS"); break;
    case OrdemRelTrabalhadores::Nome: coluna = QStringLiteral("EMPG.NO_EMPREGADO"); break;
    case OrdemRelTrabalhadores::Admissao: coluna = QStringLiteral("VINC.DT_ADMISSAO_VINCULO"); break;
    case OrdemRelTrabalhadores::Categoria: coluna = QStringLiteral("VINC.NU_CATEGORIA"); break;
    }
    // The chosen employers are filtered here, not left out while printing: the
    // pages and their count are those of the chosen employers only.
    const QString sql =
        QStringLiteral("SELECT DISTINCT EMP.NU_TIPO_INSO_EMPRA AS TP_INSCRICAO, EMP.NU_INSCRICAO, EMP.NO_RAZAO_SOCIAL, "
                       "EMPG.NU_PIS AS PIS_EMPREGADO, EMPG.NO_EMPREGADO, EMPG.NU_CTPS, EMPG.NU_SERIE_CTPS, "
                       "EMPG.DT_NASCIMENTO, VINC.NU_CATEGORIA AS CATEGORIA, VINC.NU_TIPO_INSO_TMDR, "
                       "VINC.DT_ADMISSAO_VINCULO AS DT_ADMISSAO, VINC.CO_MOVIMENTACAO, VINC.DT_OPCAO, "
                       "VINC.NU_INSCRICAO_TMDR, VINC.IC_AVISO_PREVIO, VINC.DT_MOVIMENTACAO_VINCULO "
                       "FROM SFGTBG02_EMPRESA EMP INNER JOIN SFGTBG04_VINCULO_EMPREGATICIO VINC "
                       "ON VINC.NU_TIPO_INSO_EMPRA = EMP.NU_TIPO_INSO_EMPRA AND VINC.NU_INSCRICAO = EMP.NU_INSCRICAO "
                       "RIGHT OUTER JOIN SFGTBG03_EMPREGADO EMPG ON EMPG.NU_PIS = VINC.NU_PIS ")
        + (escolhidas.empty() ? QString() : QStringLiteral("WHERE ") + EmpresasEscolhidas(escolhidas, QStringLiteral("EMP")))
        + QStringLiteral(" ORDER BY EMP.NO_RAZAO_SOCIAL, EMP.NU_TIPO_INSO_EMPRA, EMP.NU_INSCRICAO, ") + coluna;
    // The SQL is built before Montar, so the lambda only runs it and reads the rows.
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("RELATÓRIO PARA CONFERÊNCIA ");
        c.Cabecalho << QStringLiteral("RELAÇÃO DOS TRABALHADORES CONSTANTES NA BASE");
        c.Paisagem = true;
        c.NovaPaginaPorGrupo = true;
        c.Colunas = {QStringLiteral("NOME TRABALHADOR"), QStringLiteral("PIS/PASEP"),  QStringLiteral("CATEGORIA"),
                     QStringLiteral("ADMISSÃO"),         QStringLiteral("CART  TRAB"), QStringLiteral("DATA OPÇÃO"),
                     QStringLiteral("DATA NASC"),        QStringLiteral("TOMADOR"),    QStringLiteral("MOVIMENTAÇÃO"),
                     QStringLiteral("AVISO PRÉVIO")};
        const auto rs = banco.Abrir(sql);
        // These -1 values only seed the comparison. The isEmpty test below opens the first group
        // whatever the first key is.
        int tipoAnterior = -1;
        qint64 inscricaoAnterior = -1;
        for (rs->first(); !rs->eof(); rs->next()) {
            const int tipo = int(Numero(*rs, "TP_INSCRICAO"));
            const qint64 inscricao = Numero(*rs, "NU_INSCRICAO");
            // Name, type and inscription come first in the ORDER BY, so a change of type or
            // inscription between consecutive rows marks a new employer. Two employers with the
            // same name still get separate groups.
            if (c.Grupos.isEmpty() || tipo != tipoAnterior || inscricao != inscricaoAnterior) {
                GrupoRelatorio g;
                // a CEI keeps its leading zero
                g.Cabecalho << QStringLiteral("EMPRESA: ") + TextoInscricaoRel(tipo, inscricao) + QStringLiteral(" - ")
                        + Texto(*rs, "NO_RAZAO_SOCIAL");
                c.Grupos.append(g);
                tipoAnterior = tipo;
                inscricaoAnterior = inscricao;
            }
            // Category, taker and taker type are read once and used both for the work card and for
            // the printed columns.
            const int categoria = int(Numero(*rs, "CATEGORIA"));
            const qint64 tomador = Numero(*rs, "NU_INSCRICAO_TMDR");
            const int tipoTomador = int(Numero(*rs, "NU_TIPO_INSO_TMDR"));
            // a non-employee director has no work card
            const QString carteira = categoria == 5 ? QString()
                                                    : DigitosTexto(Texto(*rs, "NU_CTPS"), 7) + QLatin1Char('/')
                    + DigitosTexto(Texto(*rs, "NU_SERIE_CTPS"), 5);
            const QString movimento = TextoDataRel(Data(*rs, "DT_MOVIMENTACAO_VINCULO"));
            c.Grupos.last().Linhas.append(
                {Texto(*rs, "NO_EMPREGADO"), TextoPisRel(Numero(*rs, "PIS_EMPREGADO")),
                 rs->field(QStringLiteral("CATEGORIA")).isNull() ? QString() : QStringLiteral("%1").arg(categoria, 2, 10, QLatin1Char('0')),
                 TextoDataRel(Data(*rs, "DT_ADMISSAO")), carteira, TextoDataRel(Data(*rs, "DT_OPCAO")),
                 TextoDataRel(Data(*rs, "DT_NASCIMENTO")),
                 tomador > 0 ? TextoInscricaoRel(tipoTomador, tomador) : QString(),
                 movimento.isEmpty() && Texto(*rs, "CO_MOVIMENTACAO").isEmpty()
                     ? QString()
                     : movimento + QStringLiteral(" - ") + Texto(*rs, "CO_MOVIMENTACAO"),
                 Texto(*rs, "IC_AVISO_PREVIO")});
        }
    });
}

std::optional<ConteudoRelatorio> RelatorioAlteracaoCadastral(TDBUtils &banco)
{
    // Lists confirmed changes only (IC_CONFIRMACAO = 'S'), ordered by inscription and then by
    // employee name.
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("RELATÓRIO DE ALTERAÇÕES CADASTRAIS DO TRABALHADOR");
        c.Colunas = {QStringLiteral("EMPREGADO"), QStringLiteral("PIS/PASEP"), QStringLiteral("CÓDIGO DO EMPREGADO NA ORBEL"),
                     QStringLiteral("CONTEÚDO ALTERADO"), QStringLiteral("NOVO CONTEÚDO DO CAMPO")};
        const auto rs = banco.Abrir(QStringLiteral(
            "SELECT ALT.NU_TIPO_INSO_EMPRA, ALT.NU_INSCRICAO, EMP.NO_RAZAO_SOCIAL, ALT.NU_EMPRESA_ORBEL_ALT_CADASTRAL, "
            "ALT.NU_PIS, EMPG.NO_EMPREGADO AS DE_CONTEUDO_NOVO, ALT.NU_EMPREGADO_ORBEL_ALT_CDSTL, ALT.DE_CONTEUDO_ANTERIOR "
            "FROM SFGTBG05_ALTERACAO_CADASTRAL ALT "
            "JOIN SFGTBG02_EMPRESA EMP ON EMP.NU_TIPO_INSO_EMPRA = ALT.NU_TIPO_INSO_EMPRA AND EMP.NU_INSCRICAO = ALT.NU_INSCRICAO "
            "JOIN SFGTBG03_EMPREGADO EMPG ON EMPG.NU_PIS = ALT.NU_PIS "
            "WHERE ALT.IC_CONFIRMACAO = 'S' ORDER BY ALT.NU_INSCRICAO, EMPG.NO_EMPREGADO"));
        // Groups break on the inscription number alone, not on type and inscription together as in
        // the other listings.
        qint64 anterior = -1;
        for (rs->first(); !rs->eof(); rs->next()) {
            const qint64 inscricao = Numero(*rs, "NU_INSCRICAO");
            if (c.Grupos.isEmpty() || inscricao != anterior) {
                GrupoRelatorio g;
                // Besides the employer line, each group header carries the employer code from the
                // change row of its first line.
                g.Cabecalho << Empresa(int(Numero(*rs, "NU_TIPO_INSO_EMPRA")), inscricao, Texto(*rs, "NO_RAZAO_SOCIAL"))
                            << QStringLiteral("CÓDIGO DA EMPRESA NA ORBEL: ") + Texto(*rs, "NU_EMPRESA_ORBEL_ALT_CADASTRAL");
                c.Grupos.append(g);
                anterior = inscricao;
            }
            // The employee code is zero-filled to 11 digits.
            c.Grupos.last().Linhas.append({Texto(*rs, "DE_CONTEUDO_NOVO"), TextoPisRel(Numero(*rs, "NU_PIS")),
                                           TextoDigitosRel(Numero(*rs, "NU_EMPREGADO_ORBEL_ALT_CDSTL"), 11),
                                           Texto(*rs, "DE_CONTEUDO_ANTERIOR"), Texto(*rs, "DE_CONTEUDO_NOVO")});
        }
    });
}

std::optional<ConteudoRelatorio> RelatorioInconsistenciaFechamento(TDBUtils &banco, Date dataEdital)
{
    // The inconsistency log is filtered to the closing file type before it is queried.
    TInconsistencia inc(&banco);
    inc.Filtro = QString::number(ArquivoFechamento);
    const bool achou = inc.Consultar();
    // Code "0144" after an unsuccessful query is the failure case and yields nullopt. Any other
    // unsuccessful result is treated as an empty log.
    if (!achou && inc.CodigoMensagem == QLatin1String("0144"))
        return std::nullopt;
    ConteudoRelatorio c;
    c.Titulo = kTituloRelInconsistenciaFechamento;
    // a closing has no file: no record type and no line columns
    c.Colunas = {QStringLiteral("CONTEÚDO DO CAMPO"), QStringLiteral("CÓDIGO - DESCRIÇÃO DO ERRO"),
                 QStringLiteral("TRABALHADOR"), QStringLiteral("PIS/PASEP"), QStringLiteral("ADMISSÃO"),
                 QStringLiteral("CAT")};
    // An empty log still returns the title and columns, with no header and no groups.
    if (!achou)
        return c;
    QString chaveAnterior;
    for (inc.IrPrimeiro(); !inc.Fim(); inc.IrProximo()) {
        // Each log row is turned into the printed cells first, so both the report header and the
        // group header come from the same built line.
        const LinhaRelInconsistencia l = MontarLinhaRelInconsistencia(inc, dataEdital);
        // The report-level header is the responsible party taken from the first log row only.
        if (c.Cabecalho.isEmpty())
            c.Cabecalho << l.Responsavel;
        // grouped by the employer columns the log really has
        const QString chave = Aparar(inc.TipoInscricaoEmpresa) + QLatin1Char('/') + ExtrairDigitos(inc.InscricaoEmpresa);
        // The key starts empty, and the isEmpty test opens the first group even if the first row's
        // key is empty too.
        if (c.Grupos.isEmpty() || chave != chaveAnterior) {
            GrupoRelatorio g;
            // An employer with no header text gets a group with no header line, but its rows are
            // still grouped.
            if (!l.Empresa.isEmpty())
                g.Cabecalho << l.Empresa;
            c.Grupos.append(g);
            chaveAnterior = chave;
        }
        c.Grupos.last().Linhas.append({l.Conteudo, l.CodigoDescricao, l.Trabalhador, l.Pis, l.Admissao, l.Categoria});
    }
    return c;
}

std::optional<ConteudoRelatorio> RelatorioOcorrenciaSaldo(TDBUtils &banco, const ChaveVinculo *vinculo)
{
    // Names compare upper-cased and trimmed, here and in the detail alike: a line
    // the query keeps always prints its occurrence.
    const QString nomeSaldo = QStringLiteral("UPPER(TRIM(SALDO.NO_EMPREGADO))");
    const QString nomeCad = QStringLiteral("UPPER(TRIM(EMPG.NO_EMPREGADO))");
    // The WHERE clause ignores links whose movement state is 2 or 3, with NULL counted as 0. A row
    // is kept when any of these holds: the employer account is 0, the PIS state is 1 and the names
    // differ; the PIS state is 2 and the names match; the employee account state is 1 to 3; or the
    // employer account state is above 0.
    const QString sql =
        QStringLiteral("SELECT SALDO.NU_TIPO_INSO_EMPRA, SALDO.NU_INSCRICAO, EMP.NO_RAZAO_SOCIAL, SALDO.NU_EMPRESA_ORBEL, "
                       "SALDO.NU_SITUACAO_CONTA_EMPRESA, SIT.DE_SITUACAO_CONTA_EMPRESA, SALDO.NU_PIS, "
                       "SALDO.NO_EMPREGADO AS NOMESALDO, EMPG.NO_EMPREGADO AS NOMECAD, SALDO.NU_EMPREGADO_ORBEL, "
                       "SALDO.NU_SITUACAO_PIS, SALDO.NU_SITUACAO_CONTA_EMPREGADO "
                       "FROM SFGTBG10_CONTA_EMPREGADO_FGTS SALDO "
                       "JOIN SFGTBG02_EMPRESA EMP ON EMP.NU_TIPO_INSO_EMPRA = SALDO.NU_TIPO_INSO_EMPRA "
                       "AND EMP.NU_INSCRICAO = SALDO.NU_INSCRICAO "
                       "JOIN SFGTBG04_VINCULO_EMPREGATICIO VINC ON VINC.NU_TIPO_INSO_EMPRA = SALDO.NU_TIPO_INSO_EMPRA "
                       "AND VINC.NU_INSCRICAO = SALDO.NU_INSCRICAO AND VINC.NU_PIS = SALDO.NU_PIS "
                       "AND VINC.NU_CATEGORIA = SALDO.NU_CATEGORIA AND VINC.DT_ADMISSAO_VINCULO = SALDO.DT_ADMISSAO_VINCULO "
                       "JOIN SFGTBG03_EMPREGADO EMPG ON EMPG.NU_PIS = SALDO.NU_PIS "
                       "LEFT JOIN SFGTBT19_TPO_STCO_CONTA_EMPRESA SIT ON SIT.NU_SITUACAO_CONTA_EMPRESA = SALDO.NU_SITUACAO_CONTA_EMPRESA "
                       "WHERE COALESCE(VINC.IC_ESTADO_MOVIMENTO, 0) NOT IN (2, 3) AND ("
                       "(SALDO.NU_SITUACAO_CONTA_EMPRESA = 0 AND SALDO.NU_SITUACAO_PIS = 1 AND %1 <> %2) "
                       "OR (SALDO.NU_SITUACAO_PIS = 2 AND %1 = %2) "
                       "OR SALDO.NU_SITUACAO_CONTA_EMPREGADO IN (1, 2, 3) OR SALDO.NU_SITUACAO_CONTA_EMPRESA > 0)")
            .arg(nomeSaldo, nomeCad)
        + (vinculo ? QStringLiteral(" AND ") + vinculo->Condicao(QStringLiteral("SALDO")) : QString())
        + QStringLiteral(" ORDER BY SALDO.NU_TIPO_INSO_EMPRA, SALDO.NU_INSCRICAO");
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("RELATÓRIO OCORRÊNCIAS ARQUIVO SALDO RESCISÓRIO");
        c.Colunas = {QStringLiteral("PIS/PASEP"), QStringLiteral("NOME NA ORBEL"), QStringLiteral("NOME NO CADASTRO"),
                     QStringLiteral("CONTA TRABALHADOR"), QStringLiteral("OCORRÊNCIA")};
        // Rows come ordered by type and inscription, so each employer's balance lines are
        // contiguous.
        const auto rs = banco.Abrir(sql);
        std::map<int, QString> textos;
        // Caches catalog texts by code, so each code is queried at most once per report. Returning
        // a reference is sound because std::map elements keep their addresses when other keys are
        // inserted.
        const auto texto = [&](int codigo) -> const QString & {
            auto it = textos.find(codigo);
            if (it == textos.end())
                it = textos.emplace(codigo, TextoMensagemCatalogo(banco, codigo)).first;
            return it->second;
        };
        int tipoAnterior = -1;
        qint64 inscricaoAnterior = -1;
        // One flag per group, pushed in step with each append to c.Grupos, so index i describes
        // c.Grupos[i] in the filter at the end.
        std::vector<bool> contaEmpresaIrregular;
        for (rs->first(); !rs->eof(); rs->next()) {
            const int tipo = int(Numero(*rs, "NU_TIPO_INSO_EMPRA"));
            const qint64 inscricao = Numero(*rs, "NU_INSCRICAO");
            // The group's employer flag comes from the row that opens the group. Later rows of the
            // same employer do not change it.
            const int situacaoEmpresa = int(Numero(*rs, "NU_SITUACAO_CONTA_EMPRESA"));
            if (c.Grupos.isEmpty() || tipo != tipoAnterior || inscricao != inscricaoAnterior) {
                GrupoRelatorio g;
                g.Cabecalho << Empresa(tipo, inscricao, Texto(*rs, "NO_RAZAO_SOCIAL"))
                            << QStringLiteral("CONTA EMPRESA: ") + TextoDigitosRel(Numero(*rs, "NU_EMPRESA_ORBEL"), 14)
                            << QStringLiteral("OCORRENCIA: ") + Texto(*rs, "DE_SITUACAO_CONTA_EMPRESA");
                c.Grupos.append(g);
                contaEmpresaIrregular.push_back(situacaoEmpresa > 0);
                tipoAnterior = tipo;
                inscricaoAnterior = inscricao;
            }
            const bool mesmoNome = Texto(*rs, "NOMESALDO").toUpper() == Texto(*rs, "NOMECAD").toUpper();
            const int situacaoPis = int(Numero(*rs, "NU_SITUACAO_PIS"));
            const int situacaoConta = int(Numero(*rs, "NU_SITUACAO_CONTA_EMPREGADO"));
            // PIS state 1 with different names gives 233, and PIS state 2 with equal names gives
            // 234. An employee account state of 1, 2 or 3 adds 235, 236 or 237 (234 plus the
            // state). So a line has zero, one or two occurrences.
            QStringList ocorrencias;
            if (situacaoPis == 1 && !mesmoNome)
                ocorrencias << texto(233);
            else if (situacaoPis == 2 && mesmoNome)
                ocorrencias << texto(234);
            if (situacaoConta >= 1 && situacaoConta <= 3)
                ocorrencias << texto(234 + situacaoConta);
            // Only the first occurrence repeats the worker's PIS, names and code. A second
            // occurrence prints on its own row with just the occurrence column filled.
            for (int i = 0; i < ocorrencias.size(); ++i) {
                if (i == 0)
                    c.Grupos.last().Linhas.append({TextoPisRel(Numero(*rs, "NU_PIS")), Texto(*rs, "NOMESALDO"),
                                                   Texto(*rs, "NOMECAD"),
                                                   TextoDigitosRel(Numero(*rs, "NU_EMPREGADO_ORBEL"), 11), ocorrencias[i]});
                else
                    c.Grupos.last().Linhas.append({QString(), QString(), QString(), QString(), ocorrencias[i]});
            }
        }
        // an employer whose lines show nothing and whose account is in order has nothing to say
        QVector<GrupoRelatorio> mantidos;
        // A row that the query kept only because the employer account was irregular produces no
        // lines. Such an employer keeps its group through its flag; any other group without lines
        // is dropped.
        for (qsizetype i = 0; i < c.Grupos.size(); ++i)
            if (!c.Grupos[i].Linhas.isEmpty() || contaEmpresaIrregular[size_t(i)])
                mantidos.append(c.Grupos[i]);
        c.Grupos = mantidos;
    });
}

std::optional<ConteudoRelatorio> RelatorioSaldoEmpresa(TDBUtils &banco, const EmpresaEscolhida &empresa, OrdemRelSaldo ordem)
{
    // The employer is always fixed here, so the chosen column alone decides the row order.
    QString coluna;
    switch (ordem) {
    case OrdemRelSaldo::Nome: coluna = QStringLiteral("SALDO.NO_EMPREGADO"); break;
    case OrdemRelSaldo::Pis: coluna = QStringLiteral("SALDO.NU_PIS"); break;
    case OrdemRelSaldo::Admissao: coluna = QStringLiteral("SALDO.DT_ADMISSAO_VINCULO"); break;
    case OrdemRelSaldo::Categoria: coluna = QStringLiteral("SALDO.NU_CATEGORIA"); break;
    }
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("INFORMAÇÃO DE SALDO PARA FINS RESCISÓRIOS - IS (LEI 8.036/90 - Art. 18)");
        c.Paisagem = true;
        c.Colunas = {QStringLiteral("NOME TRABALHADOR"), QStringLiteral("PIS/PASEP"), QStringLiteral("ADMISSÃO"),
                     QStringLiteral("CATEGORIA"), QStringLiteral("CÓDIGO TRABALHADOR ORBEL"),
                     QStringLiteral("SALDO PARA FINS RESCISÓRIOS"), QStringLiteral("CRED. JUROS")};
        // Employee account state 3 is left out. A NULL state counts as 0, so those rows are kept.
        const auto rs = banco.Abrir(
            QStringLiteral("SELECT SALDO.NO_EMPREGADO, SALDO.NU_PIS, SALDO.DT_ADMISSAO_VINCULO, SALDO.NU_CATEGORIA, "
                           "SALDO.NU_EMPREGADO_ORBEL, SALDO.VR_SALDO_RESCISORIO, SALDO.DT_CREDITO_JUROS, "
                           "SALDO.NU_EMPRESA_ORBEL, EMP.NO_RAZAO_SOCIAL FROM SFGTBG10_CONTA_EMPREGADO_FGTS SALDO "
                           "JOIN SFGTBG02_EMPRESA EMP ON EMP.NU_TIPO_INSO_EMPRA = SALDO.NU_TIPO_INSO_EMPRA "
                           "AND EMP.NU_INSCRICAO = SALDO.NU_INSCRICAO "
                           "WHERE SALDO.NU_TIPO_INSO_EMPRA = %1 AND SALDO.NU_INSCRICAO = %2 "
                           "AND COALESCE(SALDO.NU_SITUACAO_CONTA_EMPREGADO, 0) <> 3 ORDER BY %3")
                .arg(empresa.TipoInscricao)
                .arg(empresa.Inscricao)
                .arg(coluna));
        GrupoRelatorio g;
        for (rs->first(); !rs->eof(); rs->next()) {
            // The header comes from the first row. With no rows the content has neither header nor
            // groups.
            if (c.Cabecalho.isEmpty())
                c.Cabecalho << Empresa(empresa.TipoInscricao, empresa.Inscricao, Texto(*rs, "NO_RAZAO_SOCIAL"))
                            << QStringLiteral("CÓDIGO EMPRESA ORBEL: ") + TextoDigitosRel(Numero(*rs, "NU_EMPRESA_ORBEL"), 14);
            g.Linhas.append({Texto(*rs, "NO_EMPREGADO"), TextoPisRel(Numero(*rs, "NU_PIS")),
                             TextoDataRel(Data(*rs, "DT_ADMISSAO_VINCULO")),
                             QStringLiteral("%1").arg(Numero(*rs, "NU_CATEGORIA"), 2, 10, QLatin1Char('0')),
                             TextoDigitosRel(Numero(*rs, "NU_EMPREGADO_ORBEL"), 11),
                             TextoMoedaRel(rs->field(QStringLiteral("VR_SALDO_RESCISORIO")).toMoney()),
                             TextoDataRel(Data(*rs, "DT_CREDITO_JUROS"))});
        }
        if (!g.Linhas.isEmpty())
            c.Grupos.append(g);
    });
}

std::optional<ConteudoRelatorio> RelatorioSaldoTrabalhador(TDBUtils &banco, const ChaveVinculo &vinculo)
{
    // The two empty captions reflect the layout: each line is a caption cell followed by its
    // value.
    return Montar([&](ConteudoRelatorio &c) {
        c.Titulo = QStringLiteral("INFORMAÇÃO DE SALDO RECISÓRIO (LEI 8.036/90 - Art. 18)");
        c.Colunas = {QString(), QString()};
        const auto rs = banco.Abrir(
            QStringLiteral("SELECT SALDO.NO_EMPREGADO, SALDO.NU_PIS, SALDO.DT_ADMISSAO_VINCULO, SALDO.NU_CATEGORIA, "
                           "SALDO.NU_EMPREGADO_ORBEL, SALDO.VR_SALDO_RESCISORIO, SALDO.DT_GRAVACAO_ARQUIVO, "
                           "SALDO.NU_EMPRESA_ORBEL, EMP.NO_RAZAO_SOCIAL FROM SFGTBG10_CONTA_EMPREGADO_FGTS SALDO "
                           "JOIN SFGTBG02_EMPRESA EMP ON EMP.NU_TIPO_INSO_EMPRA = SALDO.NU_TIPO_INSO_EMPRA "
                           "AND EMP.NU_INSCRICAO = SALDO.NU_INSCRICAO WHERE ")
            + vinculo.Condicao(QStringLiteral("SALDO")) + QStringLiteral(" ORDER BY SALDO.NU_EMPREGADO_ORBEL"));
        // Each balance row becomes its own group of caption/value pairs, so a link with several
        // rows prints several blocks.
        for (rs->first(); !rs->eof(); rs->next()) {
            GrupoRelatorio g;
            g.Linhas = {
                {QStringLiteral("EMPRESA"), Texto(*rs, "NO_RAZAO_SOCIAL")},
                {QStringLiteral("INSCRIÇÃO"), TextoInscricaoRel(vinculo.TipoInscricao, vinculo.Inscricao)},
                {QStringLiteral("CÓDIGO EMPRESA ORBEL"), TextoDigitosRel(Numero(*rs, "NU_EMPRESA_ORBEL"), 14)},
                {QStringLiteral("TRABALHADOR"), Texto(*rs, "NO_EMPREGADO")},
                {QStringLiteral("CÓDIGO TRABALHADOR ORBEL"), TextoDigitosRel(Numero(*rs, "NU_EMPREGADO_ORBEL"), 11)},
                {QStringLiteral("PIS/PASEP"), TextoPisRel(Numero(*rs, "NU_PIS"))},
                {QStringLiteral("ADMISSÃO"), TextoDataRel(Data(*rs, "DT_ADMISSAO_VINCULO"))},
                {QStringLiteral("CATEGORIA"), QStringLiteral("%1").arg(Numero(*rs, "NU_CATEGORIA"), 2, 10, QLatin1Char('0'))},
                {QStringLiteral("SALDO EM  ") + TextoDataRel(Data(*rs, "DT_GRAVACAO_ARQUIVO")),
                 QStringLiteral("SALDO PARA FINS RESCISÓRIOS R$ ")
                     + TextoMoedaRel(rs->field(QStringLiteral("VR_SALDO_RESCISORIO")).toMoney())},
            };
            c.Grupos.append(g);
        }
    });
}

} // namespace tolv
