/*
 * Keeps one row of the protocol table in memory and writes it, together with its file lines,
 * employer rows and worker rows, all keyed by protocol code and send date. Inicializar sets the
 * defaults and the query text that Listar and the responders extend; CarregarCampos fills the
 * fields from the current row. IncluirProvisorio writes a row under a fixed provisional key, and
 * SubstituirProvisorio later moves it and its children to the real key held in the fields. The
 * prepared inserts for lines and workers carry the key they were prepared for and are rebuilt when
 * it changes. Most writers report database failures through CodigoMensagem via CapturarFalhaBanco
 * instead of throwing.
 */
#include "protocolo.h"

#include "core/codigos.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"

namespace tolv {

// The qualified call runs this class's Inicializar, not a derived override.
TProtocolo::TProtocolo(TDBUtils *banco) : TNegocio(banco) { TProtocolo::Inicializar(); }
TProtocolo::~TProtocolo() = default;

void TProtocolo::Inicializar()
{
    Protocolo.clear();
    DataEnvio = DateTime::fromParts(DataNula, 0);
    DescricaoArquivo.clear();
    NumeroArquivo = 0;
    // A new protocol's file identifier defaults to "1" until set.
    IdentificadorArquivo = QStringLiteral("1");
    Certificado.clear();
    DataRetorno = DateTime();
    DataRetornoNula = true;
    Valido.clear();
    // Select and from are kept apart so Listar and the responders can append their own WHERE; the
    // LEFT JOIN keeps protocols whose file number has no type row, with a null description.
    SqlSelect = QStringLiteral("SELECT PROT.CO_PROTOCOLO, PROT.DT_ENVIO_PROTOCOLO, PROT.NU_IDENTIFICADOR_ARQUIVO, "
                               "PROT.DT_RETORNO_PROTOCOLO, PROT.IC_ARQUIVO_VALIDO, PROT.CO_CERTIFICADO_DIGITAL, "
                               "PROT.NU_ARQUIVO, TIPO.DE_ARQUIVO ");
    SqlFrom = QStringLiteral("FROM SFGTBG13_PROTOCOLO PROT LEFT JOIN SFGTBT12_TIPO_ARQUIVO TIPO "
                             "ON TIPO.NU_ARQUIVO = PROT.NU_ARQUIVO ");
}

void TProtocolo::CarregarCampos()
{
    Protocolo = Campo(QStringLiteral("CO_PROTOCOLO")).toString();
    DataEnvio = Campo(QStringLiteral("DT_ENVIO_PROTOCOLO")).toDateTime();
    IdentificadorArquivo = Campo(QStringLiteral("NU_IDENTIFICADOR_ARQUIVO")).toString();
    const Field retorno = Campo(QStringLiteral("DT_RETORNO_PROTOCOLO"));
    // Nullness is kept in its own flag because Incluir and Alterar write NULL from the flag, not
    // from the date.
    DataRetornoNula = retorno.isNull();
    DataRetorno = retorno.toDateTime();
    Valido = Campo(QStringLiteral("IC_ARQUIVO_VALIDO")).toString();
    Certificado = Campo(QStringLiteral("CO_CERTIFICADO_DIGITAL")).toString();
    NumeroArquivo = Campo(QStringLiteral("NU_ARQUIVO")).toInt();
    DescricaoArquivo = Campo(QStringLiteral("DE_ARQUIVO")).toString();
}

QString TProtocolo::valoresChave() const
{
    // The key as SQL values, protocol then send date: used in inserts and to tell whether a
    // prepared insert still belongs to this protocol.
    return SqlTexto(Protocolo) + QStringLiteral(", ") + SqlData(DataEnvio, false);
}

QString TProtocolo::chave() const
{
    return QStringLiteral("CO_PROTOCOLO = ") + SqlTexto(Protocolo) + QStringLiteral(" AND DT_ENVIO_PROTOCOLO = ")
        + SqlData(DataEnvio, false);
}

bool TProtocolo::resolverTipo()
{
    // A known file number is used as it is; otherwise the description is looked up, and no
    // matching type makes Incluir return false without inserting.
    if (NumeroArquivo > 0)
        return true;
    const auto rs = Banco()->Abrir(QStringLiteral("SELECT NU_ARQUIVO FROM SFGTBT12_TIPO_ARQUIVO WHERE DE_ARQUIVO = ")
                                   + SqlTexto(DescricaoArquivo));
    if (rs->rowCount() == 0)
        return false;
    rs->first();
    NumeroArquivo = rs->field(0).toInt();
    return true;
}

bool TProtocolo::Incluir()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        if (!resolverTipo())
            return false;
        // Every new protocol is written valid ('S'), and the in-memory Valido follows only once
        // the insert has succeeded.
        Banco()->Executar(QStringLiteral("INSERT INTO SFGTBG13_PROTOCOLO (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, "
                                         "NU_IDENTIFICADOR_ARQUIVO, DT_RETORNO_PROTOCOLO, IC_ARQUIVO_VALIDO, "
                                         "CO_CERTIFICADO_DIGITAL, NU_ARQUIVO) VALUES (")
                          + valoresChave() + QStringLiteral(", ") + SqlTexto(IdentificadorArquivo) + QStringLiteral(", ")
                          + (DataRetornoNula ? QStringLiteral("NULL") : SqlData(DataRetorno, false))
                          + QStringLiteral(", 'S', ") + SqlTexto(Certificado) + QStringLiteral(", ")
                          + QString::number(NumeroArquivo) + QLatin1Char(')'));
        Valido = QStringLiteral("S");
        return true;
    });
}

bool TProtocolo::Alterar()
{
    CodigoMensagem.clear();
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG13_PROTOCOLO SET NU_IDENTIFICADOR_ARQUIVO = ") + SqlTexto(IdentificadorArquivo)
                          + QStringLiteral(", NU_ARQUIVO = ") + SqlInteiro(NumeroArquivo)
                          + QStringLiteral(", DT_RETORNO_PROTOCOLO = ")
                          + (DataRetornoNula ? QStringLiteral("NULL") : SqlData(DataRetorno, false))
                          + QStringLiteral(", IC_ARQUIVO_VALIDO = ") + SqlTexto(Valido)
                          + QStringLiteral(", CO_CERTIFICADO_DIGITAL = ") + SqlTexto(Certificado)
                          + QStringLiteral(" WHERE ") + chave());
    });
}

// Unlike the other writers, this runs outside CapturarFalhaBanco, so a database failure reaches
// the caller.
void TProtocolo::Excluir()
{
    // The lines and sent rows go with it (cascading references).
    Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG13_PROTOCOLO WHERE ") + chave());
}

// Writes the fixed provisional code as both protocol and identifier with a fixed send date; a
// failure throws with the database's last error instead of returning false.
void TProtocolo::IncluirProvisorio()
{
    Protocolo = kProtocoloProvisorio;
    IdentificadorArquivo = kProtocoloProvisorio;
    DataEnvio = DateTime::fromParts(Date(kSerialEnvioProvisorio), 0);
    if (!Incluir())
        throw DatabaseError(QStringLiteral("Falha ao gravar o protocolo provisório: ") + Banco()->UltimoErro);
}

bool TProtocolo::SubstituirProvisorio()
{
    CodigoMensagem.clear();
    // The provisional key is built from the constants, because the fields already hold the real
    // key that replaces it.
    const QString provisorio = QStringLiteral("CO_PROTOCOLO = ") + SqlTexto(kProtocoloProvisorio)
        + QStringLiteral(" AND DT_ENVIO_PROTOCOLO = ") + SqlData(DateTime::fromParts(Date(kSerialEnvioProvisorio), 0), false);
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // The lines, employer and worker rows follow the key (ON UPDATE CASCADE).
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG13_PROTOCOLO SET CO_PROTOCOLO = ") + SqlTexto(Protocolo)
                          + QStringLiteral(", NU_IDENTIFICADOR_ARQUIVO = ") + SqlTexto(IdentificadorArquivo)
                          + QStringLiteral(", DT_ENVIO_PROTOCOLO = ") + SqlData(DataEnvio, false)
                          + QStringLiteral(" WHERE ") + provisorio);
        // Success means no provisional row is left, so an update that matched no row still returns
        // true.
        const auto rs = Banco()->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG13_PROTOCOLO WHERE ") + provisorio);
        rs->first();
        // Both prepared inserts carry the old key in their SQL, so they are dropped and the next
        // line or worker prepares them again.
        m_insercaoLinha.reset();
        m_insercaoEmpregado.reset();
        return rs->field(0).toInt64() == 0;
    });
}

bool TProtocolo::IncluirLinha(int numero, const QString &linha)
{
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // One statement per file line: prepared once for the protocol key.
        if (!m_insercaoLinha || !m_insercaoLinha->Valido() || m_chaveLinhas != valoresChave()) {
            m_chaveLinhas = valoresChave();
            m_insercaoLinha = Banco()->Preparar(QStringLiteral("INSERT INTO SFGTBG14_OCORRENCIA_GUIA (CO_PROTOCOLO, "
                                                               "DT_ENVIO_PROTOCOLO, NU_LINHA, DE_LINHA_ARQUIVO) VALUES (")
                                                + m_chaveLinhas + QStringLiteral(", ?, ?)"));
        }
        m_insercaoLinha->Executar({qint64(numero), ParamTexto(linha)});
    });
}

namespace {
// The optional columns of an employer row: written only when given.
QStringList colunasEmpresa(const QString &razaoSocial, Money total, const QString &codigoBarras, Date recolhimento,
                           QStringList &valores)
{
    // Worked: a name, a zero total, no bar code and a null date give the one column
    // NO_RAZAO_SOCIAL with the name cut to 40 characters; columns and values grow together, so
    // their positions match.
    QStringList colunas;
    if (!razaoSocial.isEmpty()) {
        colunas << QStringLiteral("NO_RAZAO_SOCIAL");
        valores << SqlTexto(razaoSocial.left(40));
    }
    if (!total.isZero()) {
        colunas << QStringLiteral("VR_TOTAL_RECOLHIDO");
        valores << SqlValor(total);
    }
    if (!codigoBarras.isEmpty()) {
        colunas << QStringLiteral("CO_BARRAS_ENVIO_EMPRESA");
        valores << SqlTexto(codigoBarras);
    }
    // A date counts only when it is real and its serial is not zero.
    if (recolhimento.isRealDate() && recolhimento.serial() != 0) {
        colunas << QStringLiteral("DT_RECOLHIMENTO_ENVIO_EMPRESA");
        valores << SqlData(recolhimento);
    }
    return colunas;
}
} // namespace

bool TProtocolo::IncluirEmpresa(int tipoInscricao, qint64 inscricao, const QString &razaoSocial, Money total,
                                const QString &codigoBarras, Date recolhimento)
{
    QStringList valores;
    // With no optional column the insert writes only the key, the employer key and
    // NU_ENVIO_EMPRESA, which is always 1.
    const QStringList colunas = colunasEmpresa(razaoSocial, total, codigoBarras, recolhimento, valores);
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        Banco()->Executar(QStringLiteral("INSERT INTO SFGTBG15_ENVIO_EMPRESA (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, "
                                         "NU_TIPO_INSCRICAO_ENVIO, NU_INSCRICAO_ENVIO, NU_ENVIO_EMPRESA")
                          + (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas.join(QStringLiteral(", ")))
                          + QStringLiteral(") VALUES (") + valoresChave() + QStringLiteral(", %1, %2, 1").arg(tipoInscricao).arg(inscricao)
                          + (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores.join(QStringLiteral(", ")))
                          + QLatin1Char(')'));
    });
}

bool TProtocolo::AlterarEmpresa(int tipoInscricao, qint64 inscricao, const QString &razaoSocial, Money total,
                                const QString &codigoBarras, Date recolhimento)
{
    QStringList valores;
    const QStringList colunas = colunasEmpresa(razaoSocial, total, codigoBarras, recolhimento, valores);
    // Nothing to change returns true without touching the database.
    if (colunas.isEmpty())
        return true;
    QStringList sets;
    for (int i = 0; i < colunas.size(); ++i)
        sets << colunas[i] + QStringLiteral(" = ") + valores[i];
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG15_ENVIO_EMPRESA SET ") + sets.join(QStringLiteral(", "))
                          + QStringLiteral(" WHERE ") + chave()
                          + QStringLiteral(" AND NU_TIPO_INSCRICAO_ENVIO = %1 AND NU_INSCRICAO_ENVIO = %2 AND NU_ENVIO_EMPRESA = 1")
                                .arg(tipoInscricao)
                                .arg(inscricao));
    });
}

bool TProtocolo::IncluirEmpregado(int tipoInscricao, qint64 inscricao, qint64 pis, int categoria, Date admissao,
                                  const QString &nome, Money total, const QString &codigoMovimentacao,
                                  Date dataMovimentacao)
{
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // Same rule as the line insert: prepared again whenever the protocol key differs from the
        // one baked into it.
        if (!m_insercaoEmpregado || !m_insercaoEmpregado->Valido() || m_chaveEmpregados != valoresChave()) {
            m_chaveEmpregados = valoresChave();
            m_insercaoEmpregado = Banco()->Preparar(
                QStringLiteral("INSERT INTO SFGTBG16_ENVIO_EMPREGADO (CO_PROTOCOLO, DT_ENVIO_PROTOCOLO, "
                               "NU_TIPO_INSCRICAO_ENVIO, NU_INSCRICAO_ENVIO, NU_PIS_ENVIO, NU_CATEGORIA_ENVIO, "
                               "DT_ADMISSAO_ENVIO, NU_ENVIO_EMPRESA, NO_EMPREGADO, VR_TOTAL_RECOLHIDO, CO_MOVIMENTACAO, "
                               "DT_MOVIMENTACAO) VALUES (")
                + m_chaveEmpregados + QStringLiteral(", ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"));
        }
        // Bound in placeholder order: kind, inscription, PIS, category, admission, name cut to 70
        // characters, total, movement code and movement date; NU_ENVIO_EMPRESA is fixed at 1 in
        // the SQL.
        m_insercaoEmpregado->Executar({qint64(tipoInscricao), inscricao, pis, qint64(categoria), admissao,
                                       ParamTexto(nome.left(70)), ParamValor(total), ParamTexto(codigoMovimentacao),
                                       ParamDataColuna(dataMovimentacao)});
    });
}

bool TProtocolo::RecalcularTotaisEmpresas()
{
    // Ties each employer row to the worker rows with the same protocol key and employer key.
    const QString filhos = QStringLiteral("E.CO_PROTOCOLO = P.CO_PROTOCOLO AND E.DT_ENVIO_PROTOCOLO = P.DT_ENVIO_PROTOCOLO "
                                          "AND E.NU_TIPO_INSCRICAO_ENVIO = P.NU_TIPO_INSCRICAO_ENVIO "
                                          "AND E.NU_INSCRICAO_ENVIO = P.NU_INSCRICAO_ENVIO");
    const QString onde = QStringLiteral(" WHERE P.CO_PROTOCOLO = ") + SqlTexto(Protocolo)
        + QStringLiteral(" AND P.DT_ENVIO_PROTOCOLO = ") + SqlData(DataEnvio, false);
    const auto rs = Banco()->Abrir(QStringLiteral("SELECT COUNT(*) FROM SFGTBG15_ENVIO_EMPRESA P") + onde);
    rs->first();
    // A protocol without employer rows returns false and updates nothing.
    if (rs->field(0).toInt64() == 0)
        return false;
    // An employer without worker rows gets a NULL total, since SUM over no rows is NULL in SQL.
    Banco()->Executar(QStringLiteral("UPDATE SFGTBG15_ENVIO_EMPRESA P SET P.VR_TOTAL_RECOLHIDO = (SELECT SUM(E.VR_TOTAL_RECOLHIDO) "
                                     "FROM SFGTBG16_ENVIO_EMPREGADO E WHERE ")
                      + filhos + QLatin1Char(')') + onde);
    return true;
}

bool TProtocolo::Listar(const QList<int> &tipos)
{
    QStringList condicoes;
    for (int t : tipos)
        condicoes << QStringLiteral("PROT.NU_ARQUIVO = %1").arg(t);
    // The kinds are joined with OR; an empty list lists every protocol, ordered by type
    // description and then send date.
    const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(' ');
    return AbrirConsulta(SqlSelect + SqlFrom + onde + QStringLiteral("ORDER BY TIPO.DE_ARQUIVO, PROT.DT_ENVIO_PROTOCOLO"));
}

std::unique_ptr<ResultSet> TProtocolo::EmpresasDoProtocolo()
{
    return Banco()->Abrir(QStringLiteral("SELECT * FROM SFGTBG15_ENVIO_EMPRESA WHERE ") + chave()
                          + QStringLiteral(" ORDER BY NU_TIPO_INSCRICAO_ENVIO, NU_INSCRICAO_ENVIO, NU_ENVIO_EMPRESA"));
}

std::unique_ptr<ResultSet> TProtocolo::EmpregadosDaEmpresa(int tipoInscricao, qint64 inscricao)
{
    return Banco()->Abrir(QStringLiteral("SELECT * FROM SFGTBG16_ENVIO_EMPREGADO WHERE ") + chave()
                          + QStringLiteral(" AND NU_TIPO_INSCRICAO_ENVIO = %1 AND NU_INSCRICAO_ENVIO = %2 "
                                           "ORDER BY NO_EMPREGADO, NU_PIS_ENVIO")
                                .arg(tipoInscricao)
                                .arg(inscricao));
}

int TProtocolo::ResponderPorIdentificador(const QString &identificador, bool valido, Date data)
{
    // Returns 0 when the query fails or finds no protocol with this identifier; otherwise the
    // return comes from Alterar.
    if (!AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE PROT.NU_IDENTIFICADOR_ARQUIVO = ") + SqlTexto(identificador))
        || QuantidadeRegistros() == 0)
        return 0;
    Valido = valido ? QStringLiteral("S") : QStringLiteral("N");
    // A date that is not real makes the server's current time the return date.
    DataRetorno = data.isRealDate() ? DateTime::fromParts(data, 0) : DataHoraServidor(false, Banco());
    DataRetornoNula = false;
    return Alterar() ? 1 : 0;
}

bool TProtocolo::ResponderPorCodigoBarras(const QString &codigoBarras)
{
    if (!AbrirConsulta(SqlSelect + SqlFrom + QStringLiteral("WHERE EXISTS (SELECT 1 FROM SFGTBG15_ENVIO_EMPRESA E "
                                                            "WHERE E.CO_PROTOCOLO = PROT.CO_PROTOCOLO AND "
                                                            "E.DT_ENVIO_PROTOCOLO = PROT.DT_ENVIO_PROTOCOLO AND "
                                                            "E.CO_BARRAS_ENVIO_EMPRESA = ")
                       + SqlTexto(codigoBarras) + QLatin1Char(')')))
        return false;
    // No protocol with this bar code is not a failure: true, nothing changed; a match is always
    // answered valid with the server's time.
    if (QuantidadeRegistros() == 0)
        return true;
    Valido = QStringLiteral("S");
    DataRetorno = DataHoraServidor(false, Banco());
    DataRetornoNula = false;
    return Alterar();
}

bool TProtocolo::DataProcessamentoPorCodigoBarras(const QString &codigoBarras, Date processamento)
{
    return CapturarFalhaBanco(CodigoMensagem, [&] {
        // Sets the processing date on every employer row with this bar code, whichever protocol it
        // belongs to.
        Banco()->Executar(QStringLiteral("UPDATE SFGTBG15_ENVIO_EMPRESA SET DT_PROCESSAMENTO = ") + SqlDataColuna(processamento)
                          + QStringLiteral(" WHERE CO_BARRAS_ENVIO_EMPRESA = ") + SqlTexto(codigoBarras));
    });
}

} // namespace tolv
