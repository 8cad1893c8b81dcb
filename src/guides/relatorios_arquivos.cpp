/*
 * Builds the report contents for sent files and for the accepted or rejected results of a returned
 * file. Each report function composes one SQL query from its filter, then gives Montar a lambda
 * that runs the query and fills a ConteudoRelatorio with a title, columns, optional report header
 * lines and groups, each group with its own header lines and rows. Groups are formed by walking
 * rows in query order and starting a new group whenever a grouping key changes, so each ORDER BY
 * must keep a group's rows adjacent. Small helpers format barcodes, identification keys,
 * categories and messages for the cells.
 */
#include "relatorios_arquivos.h"

#include "core/date.h"
#include "core/db_utils.h"
#include "core/formatos.h"
#include "core/result_set.h"
#include "core/sql_literais.h"

namespace tolv {

namespace {

using namespace linhas_relatorio;

// A NULL column gives an empty cell; otherwise the number is zero-padded to two digits, so 5
// becomes "05" and 12 stays "12".
QString Categoria(const ResultSet &rs, const char *coluna)
{
    return rs.field(QLatin1String(coluna)).isNull() ? QString()
                                                     : QStringLiteral("%1").arg(Numero(rs, coluna), 2, 10, QLatin1Char('0'));
}

// These descriptions are compared verbatim with SFGTBT12_TIPO_ARQUIVO.DE_ARQUIVO to find the file
// type number, so they must equal the stored text.
const char *const kDescricaoSolicitaSaldo = "Solicitação de Saldo Rescisório";
const char *const kDescricaoSolicitaReenvio = "Solicitação de Reenvio de Arquivo Processado na ORBEL";

// The lines of a message: "MOTIVO:" always starts a line of its own.
QStringList QuebrarMotivo(const QString &texto)
{
    // For example, "Erro X MOTIVO: Y" becomes the lines "Erro X" and "MOTIVO: Y"; empty pieces,
    // such as the one left when the text starts with MOTIVO:, are dropped.
    QString t = texto.trimmed();
    t.replace(QStringLiteral("MOTIVO:"), QStringLiteral("\nMOTIVO:"));
    QStringList out;
    for (const QString &l : t.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

} // namespace

QString TextoLinhaDigitavelRel(const QString &codigo)
{
    // Text with anything other than exactly 48 digits comes back as its bare digits, unformatted.
    const QString d = ExtrairDigitos(codigo);
    if (d.size() != 48)
        return d;
    QStringList partes;
    // The 48 digits form four blocks of 12, each shown as its first 11 digits, a space and its
    // 12th digit; the blocks are then joined by spaces.
    for (int b = 0; b < 4; ++b)
        partes << d.mid(b * 12, 11) + QLatin1Char(' ') + d.mid(b * 12 + 11, 1);
    return partes.join(QLatin1Char(' '));
}

QString TextoChaveIdentificacaoRel(const QString &chave)
{
    const QString t = chave.trimmed();
    const QString d = ExtrairDigitos(t);
    // The length test is on the trimmed text, not the digit count: 22 characters split the digits
    // as 1-11-8-2, and any other length as 2-11-8-2.
    if (t.size() == 22)
        return d.mid(0, 1) + QLatin1Char('-') + d.mid(1, 11) + QLatin1Char('-') + d.mid(12, 8) + QLatin1Char('-') + d.mid(20, 2);
    // When there are too few digits, mid returns short or empty pieces, and the dashes remain.
    return d.mid(0, 2) + QLatin1Char('-') + d.mid(2, 11) + QLatin1Char('-') + d.mid(13, 8) + QLatin1Char('-') + d.mid(21, 2);
}

std::optional<ConteudoRelatorio> RelatorioArquivosEnviados(TDBUtils &banco, ArquivoEnviado tipo,
                                                           const FiltroArquivosEnviados &filtro)
{
    // tipos always becomes the first condition, so the WHERE clause built below is never empty.
    QString tipos;
    switch (tipo) {
    case ArquivoEnviado::Rescisorio:
        // closings and transmissions of a stored file again
        tipos = QStringLiteral("PROT.NU_ARQUIVO IN (3, 9)");
        break;
    case ArquivoEnviado::SolicitaSaldo:
    case ArquivoEnviado::SolicitaReenvio:
        // Both request kinds find their file number through a subquery on the description, which
        // SqlTexto turns into an SQL text literal.
        tipos = QStringLiteral("PROT.NU_ARQUIVO = (SELECT NU_ARQUIVO FROM SFGTBT12_TIPO_ARQUIVO WHERE DE_ARQUIVO = ")
            + SqlTexto(QString::fromUtf8(tipo == ArquivoEnviado::SolicitaSaldo ? kDescricaoSolicitaSaldo
                                                                              : kDescricaoSolicitaReenvio))
            + QLatin1Char(')');
        break;
    }
    QStringList condicoes{tipos};
    // The protocol filter applies only when something is left after RemoverPontos and trimming,
    // and it compares that same cleaned value.
    if (!RemoverPontos(filtro.Protocolo).trimmed().isEmpty())
        condicoes << QStringLiteral("PROT.CO_PROTOCOLO = ") + SqlTexto(RemoverPontos(filtro.Protocolo).trimmed());
    // The inscriptions are ORed inside parentheses so that the OR does not mix with the other
    // conditions joined by AND.
    if (!filtro.Inscricoes.empty()) {
        QStringList ou;
        for (qint64 i : filtro.Inscricoes)
            ou << QStringLiteral("EMP.NU_INSCRICAO_ENVIO = ") + QString::number(i);
        condicoes << QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // The LEFT JOIN to SFGTBG16 keeps employers without worker rows, which come back with NULL
    // worker columns handled in the loop; ordering by send time, protocol and employer keeps each
    // group's rows adjacent.
    const QString sql =
        QStringLiteral("SELECT PROT.CO_PROTOCOLO, PROT.DT_ENVIO_PROTOCOLO, EMP.NU_TIPO_INSCRICAO_ENVIO, "
                       "CASE EMP.NU_TIPO_INSCRICAO_ENVIO WHEN 1 THEN 'CNPJ' WHEN 2 THEN 'CEI' END AS TIPO_INSCRICAO, "
                       "EMP.NU_INSCRICAO_ENVIO, EMP.NO_RAZAO_SOCIAL, EMP.VR_TOTAL_RECOLHIDO, EMP.CO_BARRAS_ENVIO_EMPRESA, "
                       "EMP.DT_RECOLHIMENTO_ENVIO_EMPRESA, TRAB.NO_EMPREGADO, TRAB.NU_PIS_ENVIO, TRAB.DT_ADMISSAO_ENVIO, "
                       "TRAB.NU_CATEGORIA_ENVIO, TRAB.CO_MOVIMENTACAO, TRAB.DT_MOVIMENTACAO, "
                       "TRAB.VR_TOTAL_RECOLHIDO AS VR_RECOLHIDO "
                       "FROM SFGTBG15_ENVIO_EMPRESA EMP JOIN SFGTBG13_PROTOCOLO PROT "
                       "ON PROT.CO_PROTOCOLO = EMP.CO_PROTOCOLO AND PROT.DT_ENVIO_PROTOCOLO = EMP.DT_ENVIO_PROTOCOLO "
                       "LEFT JOIN SFGTBG16_ENVIO_EMPREGADO TRAB ON TRAB.CO_PROTOCOLO = EMP.CO_PROTOCOLO "
                       "AND TRAB.DT_ENVIO_PROTOCOLO = EMP.DT_ENVIO_PROTOCOLO "
                       "AND TRAB.NU_TIPO_INSCRICAO_ENVIO = EMP.NU_TIPO_INSCRICAO_ENVIO "
                       "AND TRAB.NU_INSCRICAO_ENVIO = EMP.NU_INSCRICAO_ENVIO WHERE ")
        + condicoes.join(QStringLiteral(" AND "))
        + QStringLiteral(" ORDER BY PROT.DT_ENVIO_PROTOCOLO, PROT.CO_PROTOCOLO, EMP.NU_TIPO_INSCRICAO_ENVIO, "
                         "EMP.NU_INSCRICAO_ENVIO, TRAB.NO_EMPREGADO");
    // The whole query and fill runs inside the lambda given to Montar.
    return Montar([&](ConteudoRelatorio &c) {
        switch (tipo) {
        case ArquivoEnviado::Rescisorio:
            c.Titulo = QStringLiteral("RELAÇÃO DOS ARQUIVOS RESCISÓRIOS ENVIADOS ");
            c.Colunas = {QStringLiteral("TRABALHADOR"), QStringLiteral("PIS/PASEP"), QStringLiteral("ADMISSÃO"),
                         QStringLiteral("CAT"), QStringLiteral("MOVIMENTAÇÃO"), QStringLiteral("VALOR RECOLHIDO")};
            break;
        case ArquivoEnviado::SolicitaSaldo:
            c.Titulo = QStringLiteral("RELAÇÃO DOS ARQUIVOS DE SOLICITAÇÃO DE SALDO RESCISÓRIO ENVIADOS");
            c.Colunas = {QStringLiteral("TRABALHADOR"), QStringLiteral("PIS/PASEP"), QStringLiteral("ADMISSÃO"),
                         QStringLiteral("CATEGORIA")};
            // Only the two request reports set a no-data text; the rescission report leaves
            // TextoSemDados as it is.
            c.TextoSemDados = QStringLiteral("Não há dados para gerar o relatório");
            break;
        case ArquivoEnviado::SolicitaReenvio:
            c.Titulo = QStringLiteral("RELATÓRIO PARA CONFERÊNCIA");
            c.Colunas = {QStringLiteral("INSCRIÇÃO"), QStringLiteral("CÓDIGO DE BARRAS"), QStringLiteral("DATA PAGAMENTO")};
            c.TextoSemDados = QStringLiteral("Não há dados para gerar o relatório");
            break;
        }
        QString responsavel;
        // For re-send requests, the responsible party is taken from the first row with state 'R'
        // or 'A'; with no such row, responsavel stays empty and the header shows only its label.
        if (tipo == ArquivoEnviado::SolicitaReenvio) {
            const auto r = banco.Abrir(QStringLiteral("SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NO_RAZAO_SOCIAL FROM "
                                                      "SFGTBG02_EMPRESA WHERE IC_ESTADO_EMPRESA IN ('R', 'A')"));
            if (r->rowCount() > 0) {
                r->first();
                responsavel = TextoInscricaoRel(int(Numero(*r, "NU_TIPO_INSO_EMPRA")), Numero(*r, "NU_INSCRICAO"))
                    + QStringLiteral(" - ") + Texto(*r, "NO_RAZAO_SOCIAL");
            }
        }
        const auto rs = banco.Abrir(sql);
        QString chaveAnterior;
        QString linhaAnterior;  // one re-send row per employer, whatever its worker rows
        for (rs->first(); !rs->eof(); rs->next()) {
            const QString protocolo = Texto(*rs, "CO_PROTOCOLO");
            const DateTime envio = rs->field(QStringLiteral("DT_ENVIO_PROTOCOLO")).toDateTime();
            const int tipoInscricao = int(Numero(*rs, "NU_TIPO_INSCRICAO_ENVIO"));
            const qint64 inscricao = Numero(*rs, "NU_INSCRICAO_ENVIO");
            const QString dataEnvio = QStringLiteral("DATA ENVIO: ") + FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:nn"), envio);
            const QString textoProtocolo = QStringLiteral("PROTOCOLO: ") + FormatarProtocolo(protocolo);
            // The key joins the protocol, the send time in msecs and the inscription type; re-send
            // keys leave out the inscription, so all employers of one protocol and type share a
            // group, while the other reports get one group per employer.
            const QString chave = tipo == ArquivoEnviado::SolicitaReenvio
                ? protocolo + QString::number(envio.msecs()) + QLatin1Char('/') + QString::number(tipoInscricao)
                : protocolo + QString::number(envio.msecs()) + QLatin1Char('/') + QString::number(tipoInscricao)
                    + QLatin1Char('/') + QString::number(inscricao);
            // A new group starts on the first row or on a key change, and clearing linhaAnterior
            // ensures the first re-send row of a group is never skipped.
            if (c.Grupos.isEmpty() || chave != chaveAnterior) {
                GrupoRelatorio g;
                if (tipo == ArquivoEnviado::SolicitaReenvio) {
                    g.Cabecalho << QStringLiteral("RESPONSÁVEL: ") + responsavel
                                << QStringLiteral("TIPO INSCRIÇÃO: ") + Texto(*rs, "TIPO_INSCRICAO") << dataEnvio;
                } else {
                    g.Cabecalho << dataEnvio << textoProtocolo
                                << QStringLiteral("EMPRESA: ") + TextoInscricaoRel(tipoInscricao, inscricao)
                            + QStringLiteral(" - ") + Texto(*rs, "NO_RAZAO_SOCIAL");
                    // Only the rescission report shows the employer's total collected.
                    if (tipo == ArquivoEnviado::Rescisorio)
                        g.Cabecalho << QStringLiteral("TOTAL RECOLHIDO: ")
                                + TextoMoedaRel(rs->field(QStringLiteral("VR_TOTAL_RECOLHIDO")).toMoney());
                }
                c.Grupos.append(g);
                chaveAnterior = chave;
                linhaAnterior.clear();
            }
            GrupoRelatorio &g = c.Grupos.last();
            if (tipo == ArquivoEnviado::SolicitaReenvio) {
                // The worker join repeats an employer once per worker, so consecutive rows with
                // the same inscription and barcode collapse into one re-send row.
                const QString linha = QString::number(inscricao) + Texto(*rs, "CO_BARRAS_ENVIO_EMPRESA");
                if (linha == linhaAnterior)
                    continue;
                linhaAnterior = linha;
                g.Linhas.append({TextoInscricaoRel(tipoInscricao, inscricao),
                                 TextoLinhaDigitavelRel(Texto(*rs, "CO_BARRAS_ENVIO_EMPRESA")),
                                 TextoDataRel(Data(*rs, "DT_RECOLHIMENTO_ENVIO_EMPRESA"))});
                continue;
            }
            if (rs->field(QStringLiteral("NU_PIS_ENVIO")).isNull())
                continue;  // an employer row without workers: its header alone
            const QString movimento = TextoDataRel(Data(*rs, "DT_MOVIMENTACAO"));
            QStringList linha{Texto(*rs, "NO_EMPREGADO"), TextoPisRel(Numero(*rs, "NU_PIS_ENVIO")),
                              TextoDataRel(Data(*rs, "DT_ADMISSAO_ENVIO")), Categoria(*rs, "NU_CATEGORIA_ENVIO")};
            // Rescission rows add the movement (date and code, or blank when there is no date) and
            // the worker's amount, while request rows end at the category.
            if (tipo == ArquivoEnviado::Rescisorio)
                linha << (movimento.isEmpty() ? QString() : movimento + QStringLiteral(" - ") + Texto(*rs, "CO_MOVIMENTACAO"))
                      << TextoMoedaRel(rs->field(QStringLiteral("VR_RECOLHIDO")).toMoney());
            g.Linhas.append(linha);
        }
    });
}

std::optional<ConteudoRelatorio> RelatorioOcorrenciaChaveIdentificacao(TDBUtils &banco,
                                                                       const SelecaoOcorrenciaChave &selecao)
{
    QString filtro;
    // Worker lines are used only together with exactly one employer line, because they are matched
    // against that single employer line; with several employer lines the worker lines are ignored
    // and whole employers are selected, and with neither the whole file is.
    if (!selecao.LinhasEmpregado.empty() && selecao.LinhasEmpresa.size() == 1) {
        QStringList ou;
        for (int l : selecao.LinhasEmpregado)
            ou << QStringLiteral("TRAB.NU_LINHA_ARQUIVO_EMPREGADO = ") + QString::number(l);
        filtro = QStringLiteral("(") + ou.join(QStringLiteral(" OR ")) + QStringLiteral(") AND EMP.NU_LINHA_ARQUIVO_EMPRESA = ")
            + QString::number(selecao.LinhasEmpresa.front()) + QStringLiteral(" AND RESP.NU_IDENTIFICADOR_ARQUIVO = ")
            + SqlTexto(selecao.IdentificadorArquivo);
    } else if (!selecao.LinhasEmpresa.empty()) {
        QStringList ou;
        for (int l : selecao.LinhasEmpresa)
            ou << QStringLiteral("EMP.NU_LINHA_ARQUIVO_EMPRESA = ") + QString::number(l);
        // Filtering on the EMP identifier keeps only rows that have a matching employer.
        filtro = QStringLiteral("(") + ou.join(QStringLiteral(" OR ")) + QStringLiteral(") AND EMP.NU_IDENTIFICADOR_ARQUIVO = ")
            + SqlTexto(selecao.IdentificadorArquivo);
    } else {
        filtro = QStringLiteral("RESP.NU_IDENTIFICADOR_ARQUIVO = ") + SqlTexto(selecao.IdentificadorArquivo);
    }
    // Both joins are LEFT, so a file without employers or an employer without workers still yields
    // rows; rows are ordered by file, employer inscription, then PIS.
    const QString sql =
        QStringLiteral("SELECT RESP.NU_TIPO_INSCRICAO_RESPONSA, RESP.NU_INSCRICAO_RESPONSAVEL, "
                       "RESP.NO_RAZAO_SOCIAL AS NO_RAZAO_SOCIAL_RESP, RESP.IC_ESTADO_HMLGO, RESP.DE_MENSAGEM, "
                       "EMP.NU_LINHA_ARQUIVO_EMPRESA, EMP.NU_TIPO_INSCRICAO_EMPRESA, EMP.NU_INSCRICAO_EMPRESA, "
                       "EMP.NO_RAZAO_SOCIAL AS NO_RAZAO_SOCIAL_EMP, EMP.DE_MENSAGEM AS DE_MSG_EMP, "
                       "TRAB.NU_PIS, TRAB.NO_EMPREGADO, TRAB.DT_ADMISSAO, TRAB.NU_CATEGORIA, TRAB.CO_MOVIMENTACAO, "
                       "TRAB.DT_MOVIMENTACAO, TRAB.CO_MENSAGEM AS CO_MSG_TRAB, TRAB.DE_MENSAGEM AS DE_MSG_TRAB, "
                       "TRAB.CO_HOMOLOGACAO_ORBEL, TRAB.DT_VALIDADE_GUIA "
                       "FROM SFGTBG19_RESPONSAVEL_HMLGO RESP LEFT JOIN SFGTBG20_EMPRESA_HMLGO EMP "
                       "ON EMP.NU_IDENTIFICADOR_ARQUIVO = RESP.NU_IDENTIFICADOR_ARQUIVO "
                       "LEFT JOIN SFGTBG21_EMPREGADO_HMLGO TRAB ON TRAB.NU_IDENTIFICADOR_ARQUIVO = EMP.NU_IDENTIFICADOR_ARQUIVO "
                       "AND TRAB.NU_LINHA_ARQUIVO_EMPRESA = EMP.NU_LINHA_ARQUIVO_EMPRESA WHERE ")
        + filtro
        + QStringLiteral(" ORDER BY RESP.NU_IDENTIFICADOR_ARQUIVO, EMP.NU_INSCRICAO_EMPRESA ASC, TRAB.NU_PIS ASC");
    return Montar([&](ConteudoRelatorio &c) {
        const auto rs = banco.Abrir(sql);
        // With no rows, the lambda returns leaving c untouched.
        if (rs->rowCount() == 0)
            return;
        rs->first();
        // All rows share one file identifier, so the state, title and responsible party are read
        // from the first row alone.
        const QString estado = Texto(*rs, "IC_ESTADO_HMLGO");
        // State "1" gives the accepted title; any other value, blank included, gives the rejected
        // one.
        c.Titulo = estado == QLatin1String("1") ? QStringLiteral("RELATÓRIO DE MOVIMENTAÇÕES ACATADAS")
                                                : QStringLiteral("RELATÓRIO DE MOVIMENTAÇÕES REJEITADAS");
        const int tipoResp = int(Numero(*rs, "NU_TIPO_INSCRICAO_RESPONSA"));
        const qint64 inscResp = Numero(*rs, "NU_INSCRICAO_RESPONSAVEL");
        // Inscription type 1 is formatted by TextoInscricaoRel; any other type prints the number
        // as 12 digits.
        c.Cabecalho << QStringLiteral("RESPONSÁVEL: ")
                + (tipoResp == 1 ? TextoInscricaoRel(1, inscResp) : TextoDigitosRel(inscResp, 12))
                + QStringLiteral(" - ") + Texto(*rs, "NO_RAZAO_SOCIAL_RESP");
        c.Cabecalho << QuebrarMotivo(Texto(*rs, "DE_MENSAGEM"));
        // Every group starts a new page unless the state is "0".
        c.NovaPaginaPorGrupo = estado != QLatin1String("0");
        // The first column header is blank for accepted reports, where that column holds the
        // worker's message.
        c.Colunas = {estado == QLatin1String("1") ? QString() : QStringLiteral("CÓDIGO/MENSAGEM DE ERRO:"),
                     QStringLiteral("CHAVE IDENTIFICAÇÃO:"), QStringLiteral("DATA PREV. PAGTO:"),
                     QStringLiteral("MOVIMENTAÇÃO"), QStringLiteral("ADMISSÃO"), QStringLiteral("CAT"),
                     QStringLiteral("PIS/PASEP")};
        QString chaveAnterior;
        for (rs->first(); !rs->eof(); rs->next()) {
            if (rs->field(QStringLiteral("NU_LINHA_ARQUIVO_EMPRESA")).isNull())
                continue;  // a file without employer lines
            // Groups are keyed by the employer's line number in the file.
            const QString chave = Texto(*rs, "NU_LINHA_ARQUIVO_EMPRESA");
            if (c.Grupos.isEmpty() || chave != chaveAnterior) {
                GrupoRelatorio g;
                g.Cabecalho << QStringLiteral("EMPRESA: ")
                        + TextoInscricaoRel(int(Numero(*rs, "NU_TIPO_INSCRICAO_EMPRESA")), Numero(*rs, "NU_INSCRICAO_EMPRESA"))
                        + QStringLiteral(" - ") + Texto(*rs, "NO_RAZAO_SOCIAL_EMP");
                g.Cabecalho << QuebrarMotivo(Texto(*rs, "DE_MSG_EMP"));
                c.Grupos.append(g);
                chaveAnterior = chave;
            }
            // Workers without a message code, and every worker when the state is neither "1" nor
            // "2", add no row, though their employer header still appears.
            if (Texto(*rs, "CO_MSG_TRAB").isEmpty() || (estado != QLatin1String("1") && estado != QLatin1String("2")))
                continue;
            const QString movimento = TextoDataRel(Data(*rs, "DT_MOVIMENTACAO"));
            // The movement reads "date - code", or is blank when the date is empty, whatever the
            // code.
            const QString comum = movimento.isEmpty() ? QString() : movimento + QStringLiteral(" - ") + Texto(*rs, "CO_MOVIMENTACAO");
            QStringList linha;
            // Accepted rows show the message, the formatted identification key and the guide's
            // validity date; rejected rows show "code / message" and leave the key and date cells
            // blank.
            if (estado == QLatin1String("1"))
                linha << Texto(*rs, "DE_MSG_TRAB") << TextoChaveIdentificacaoRel(rs->field(QStringLiteral("CO_HOMOLOGACAO_ORBEL")).toString())
                      << TextoDataRel(Data(*rs, "DT_VALIDADE_GUIA"));
            else
                linha << Texto(*rs, "CO_MSG_TRAB") + QStringLiteral(" / ") + Texto(*rs, "DE_MSG_TRAB") << QString() << QString();
            // The shared cells follow in the order of the last five entries of c.Colunas.
            linha << comum << TextoDataRel(Data(*rs, "DT_ADMISSAO")) << Categoria(*rs, "NU_CATEGORIA")
                  << TextoPisRel(Numero(*rs, "NU_PIS"));
            c.Grupos.last().Linhas.append(linha);
        }
    });
}

} // namespace tolv
