/*
 * Wraps the Firebird object interface behind TIbxUtils: attaching to a database, one transaction
 * at a time, plain statements, queries read whole into a ResultSet, and prepared commands that
 * write typed parameters into their input message. Every public operation locks m_mutex and, when
 * no transaction is open, starts one of its own and commits it on success. On failure
 * FalharComando rolls that own transaction back, turns an FbException into a DatabaseError,
 * records UltimoErro and logs it. Prepared commands register in Impl::comandos so that Fechar and
 * the destructor free their statements before the attachment goes. Dates cross the boundary as
 * serial day numbers shifted by kIscDateOfOrigin, timestamps as milliseconds from the same origin.
 */
#include "ibx_utils.h"

#include "errors.h"

#include <QElapsedTimer>
#include <QTime>
#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>
#include <limits>
#include <set>

using namespace Firebird;

namespace tolv {

namespace {

// ISC_DATE counts days from 17/11/1858; the serial dates from 30/12/1899.
constexpr qint64 kIscDateOfOrigin = 15018;

// The process-wide master interface; status vectors, the util interface and the dispatcher all
// come from it.
IMaster *master() { return fb_get_master_interface(); }

// A status vector that throws FbException and is disposed on scope exit.
class Status {
public:
    // With ThrowStatusWrapper, an error reported by any call taking this status throws FbException
    // instead of returning a code.
    Status() : m_wrapper(master()->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    // Overloaded so that the usual "&st" argument hands the API the wrapper pointer it expects.
    ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    ThrowStatusWrapper m_wrapper;
};

// Builds the message from the whole status chain (cut to the 2,048-byte buffer). The gds code is
// the first engine code, and only when the vector opens with isc_arg_gds; otherwise it is 0.
DatabaseError toError(const FbException &e)
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    const intptr_t *errors = e.getStatus()->getErrors();
    const long sqlCode = isc_sqlcode(errors);
    const long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    return DatabaseError(QString::fromUtf8(buf), sqlCode, gds);
}

// Whether a status vector carries the given engine code anywhere in its chain.
bool contemCodigo(const intptr_t *status, intptr_t codigo)
{
    // Each entry is a tag and one value, except isc_arg_cstring, which carries a length and a
    // pointer and so takes three slots. A null vector gives false.
    for (const intptr_t *p = status; p && *p != isc_arg_end;) {
        if (p[0] == isc_arg_gds && p[1] == codigo)
            return true;
        p += p[0] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

// Only the low byte of the character set id is compared. Example: CHAR(10) in UTF8 reports 40
// bytes, so 40 / 4 gives 10 characters.
int bytesPerChar(unsigned charSet)
{
    switch (charSet & 0xFF) {
    case 3: return 3;   // UNICODE_FSS
    case 4: return 4;   // UTF8
    default: return 1;
    }
}

// Page buffers of a database this process opens itself. The engine's default
// (2,048 pages, 16 MB) cannot hold one pass over the links and their termination
// rows of a large office, so a marking or closing re-read every page per group.
// The value is stored in the database header, as the owner may do.
constexpr int kPaginasCache = 16384;

// "host:/path" or "host:C:\path" names a server; "C:\path" and "/path" a local file.
bool BancoLocal(const QString &caminho)
{
    // Examples: "srv:/data/x.fdb" has its colon at 3, so it is a server; "C:\x.fdb" has its colon
    // at 1 after a letter, so it is local; "/data/x.fdb" has no colon, so it is local.
    const int doisPontos = caminho.indexOf(QLatin1Char(':'));
    return doisPontos < 0 || (doisPontos == 1 && caminho.at(0).isLetter());
}

// Empty user or password is left out. The connection character set is always UTF8. Page buffers
// are set only for local files, and creation adds the database character set, dialect 3 and the
// page size.
std::vector<unsigned char> buildDpb(const QString &user, const QString &password, bool create, bool local)
{
    Status st;
    IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    try {
        if (!user.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        if (local)
            dpb->insertInt(&st, isc_dpb_set_page_buffers, kPaginasCache);
        if (create) {
            dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
            dpb->insertInt(&st, isc_dpb_page_size, 8192);
        }
        const unsigned char *buf = dpb->getBuffer(&st);
        // The buffer belongs to the builder, so it is copied out before dispose.
        std::vector<unsigned char> out(buf, buf + dpb->getBufferLength(&st));
        dpb->dispose();
        return out;
    } catch (...) {
        // The builder is disposed on both paths; the original error is rethrown.
        dpb->dispose();
        throw;
    }
}

// Where one output column sits in the fetched message buffer; charLength is filled only for CHAR
// columns.
struct ColumnLayout {
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    int charLength = 0;
};

Cell decode(const ColumnLayout &c, const unsigned char *buf)
{
    // A null indicator of -1 marks SQL NULL, and the data bytes are then not read.
    if (*reinterpret_cast<const short *>(buf + c.nullOffset) == -1)
        return std::monostate{};
    const unsigned char *p = buf + c.offset;
    switch (c.type) {
    case SQL_TEXT: {
        // Example: CHAR(3) in UTF8 holding "ab" arrives as 12 bytes, "ab" plus ten blanks; it
        // decodes to 12 characters and is cut to "ab ".
        QString s = QString::fromUtf8(reinterpret_cast<const char *>(p), c.length);
        // The buffer is padded to the byte length; CHAR(n) is n characters.
        if (c.charLength > 0 && s.size() > c.charLength)
            s.truncate(c.charLength);
        return s;
    }
    case SQL_VARYING: {
        // A VARCHAR value opens with a two-byte byte count, followed by that many bytes.
        const unsigned short len = *reinterpret_cast<const unsigned short *>(p);
        return QString::fromUtf8(reinterpret_cast<const char *>(p + 2), len);
    }
    // Scaled columns come back as the raw integer: NUMERIC(15,2) holding 12.34 decodes as 1234,
    // and the scale travels in Column::scale.
    case SQL_SHORT: return qint64(*reinterpret_cast<const qint16 *>(p));
    case SQL_LONG: return qint64(*reinterpret_cast<const qint32 *>(p));
    case SQL_INT64: return qint64(*reinterpret_cast<const qint64 *>(p));
    case SQL_FLOAT: return double(*reinterpret_cast<const float *>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return *reinterpret_cast<const double *>(p);
    // Inverse of dataDoParametro: ISC day 15018 becomes serial 0.
    case SQL_TYPE_DATE: return qint64(*reinterpret_cast<const ISC_DATE *>(p)) - kIscDateOfOrigin;
    // ISC_TIME counts ten-thousandths of a second, so dividing by 10 gives milliseconds.
    case SQL_TYPE_TIME: return qint64(*reinterpret_cast<const ISC_TIME *>(p) / 10);
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(p);
        // Serial days times kMsPerDay plus the time of day, both in milliseconds.
        return (qint64(ts->timestamp_date) - kIscDateOfOrigin) * DateTime::kMsPerDay
            + qint64(ts->timestamp_time / 10);
    }
    // Booleans decode as 0 or 1, matching the SmallInt type columnType gives them.
    case SQL_BOOLEAN: return qint64(*p ? 1 : 0);
    default: return std::monostate{};
    }
}

// A nonzero scale makes any integer storage Numeric; the value itself stays the raw integer.
ColumnType columnType(unsigned type, int scale)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: return ColumnType::Text;
    case SQL_SHORT: return scale ? ColumnType::Numeric : ColumnType::SmallInt;
    case SQL_LONG: return scale ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64: return scale ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_BOOLEAN: return ColumnType::SmallInt;
    default: return ColumnType::Other;
    }
}

// Where one parameter of a prepared statement sits in its input message.
struct ParametroLayout {
    unsigned type = 0;
    int scale = 0;  // <= 0: decimal places as a negative power of ten
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
};

// The index is shown counted from 1.
[[noreturn]] void parametroInvalido(int indice, const QString &motivo)
{
    throw DatabaseError(QStringLiteral("Parâmetro %1: %2").arg(indice + 1).arg(motivo));
}

qint64 potenciaDez(int n)
{
    // n of zero or less gives 1.
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The value as the raw integer of a column with `scale` (NUMERIC(15,2): centavos).
qint64 inteiroEscalado(int indice, const ValorParametro &v, int scale)
{
    // Example: NUMERIC(15,2) has scale -2, so casas is 2 and the integer 12 is written as 1200.
    const int casas = -scale;
    if (const auto *n = std::get_if<qint64>(&v)) {
        const qint64 fator = potenciaDez(casas);
        qint64 r = 0;
        if (__builtin_mul_overflow(*n, fator, &r))
            parametroInvalido(indice, QStringLiteral("valor fora da faixa da coluna"));
        return r;
    }
    // Money holds centavos. With four places 1234 becomes 123400. With no places the divisor is
    // 100, so 1234 is refused for its leftover cents while 1200 becomes 12.
    if (const auto *m = std::get_if<Money>(&v)) {
        const qint64 c = m->centavos();
        if (casas >= 2) {
            qint64 r = 0;
            if (__builtin_mul_overflow(c, potenciaDez(casas - 2), &r))
                parametroInvalido(indice, QStringLiteral("valor fora da faixa da coluna"));
            return r;
        }
        const qint64 divisor = potenciaDez(2 - casas);
        if (c % divisor != 0)
            parametroInvalido(indice, QStringLiteral("valor com mais casas decimais que a coluna"));
        return c / divisor;
    }
    // Text is accepted only for columns without decimal places.
    if (const auto *t = std::get_if<QString>(&v)) {
        bool ok = false;
        const qint64 n = t->trimmed().toLongLong(&ok);
        if (!ok || casas != 0)
            parametroInvalido(indice, QStringLiteral("texto não numérico para coluna numérica"));
        return n;
    }
    // Reached for a date; null never gets here because escreverParametro handles it first.
    parametroInvalido(indice, QStringLiteral("data para coluna numérica"));
}

// Dates are refused; Money is written in its SQL text form.
QByteArray textoDoParametro(int indice, const ValorParametro &v)
{
    if (const auto *t = std::get_if<QString>(&v))
        return t->toUtf8();
    if (const auto *n = std::get_if<qint64>(&v))
        return QByteArray::number(*n);
    if (const auto *m = std::get_if<Money>(&v))
        return m->toSqlText().toUtf8();
    parametroInvalido(indice, QStringLiteral("data para coluna de texto"));
}

// Only a real date is accepted; the serial is shifted back to the engine's day count.
ISC_DATE dataDoParametro(int indice, const ValorParametro &v)
{
    const auto *d = std::get_if<Date>(&v);
    if (!d || !d->isRealDate())
        parametroInvalido(indice, QStringLiteral("valor que não é data para coluna de data"));
    return ISC_DATE(qint64(d->serial()) + kIscDateOfOrigin);
}

void escreverParametro(int indice, const ParametroLayout &p, const ValorParametro &v, unsigned char *buf)
{
    // On NULL only the indicator is set, and the data bytes keep whatever the buffer held.
    auto *nulo = reinterpret_cast<short *>(buf + p.nullOffset);
    if (std::holds_alternative<std::monostate>(v)) {
        *nulo = -1;
        return;
    }
    *nulo = 0;
    unsigned char *destino = buf + p.offset;
    switch (p.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray texto = textoDoParametro(indice, v);
        // More bytes than the column holds in characters of four bytes: more
        // characters than it takes, as a literal of this text would be refused.
        if (unsigned(texto.size()) > p.length)
            parametroInvalido(indice, QStringLiteral("texto maior que a coluna"));
        // VARCHAR gets its two-byte length prefix and then the bytes.
        if (p.type == SQL_VARYING) {
            const unsigned short n = static_cast<unsigned short>(texto.size());
            std::memcpy(destino, &n, sizeof n);
            std::memcpy(destino + sizeof n, texto.constData(), size_t(texto.size()));
        } else {
            // CHAR is blank-filled over its whole length first, so a shorter text is padded.
            std::memset(destino, ' ', p.length);
            std::memcpy(destino, texto.constData(), size_t(texto.size()));
        }
        return;
    }
    case SQL_SHORT: {
        const qint64 n = inteiroEscalado(indice, v, p.scale);
        // The scaled integer must fit the column's storage, or the parameter is refused rather
        // than wrapped.
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            parametroInvalido(indice, QStringLiteral("valor fora da faixa da coluna"));
        const qint16 x = qint16(n);
        std::memcpy(destino, &x, sizeof x);
        return;
    }
    case SQL_LONG: {
        const qint64 n = inteiroEscalado(indice, v, p.scale);
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            parametroInvalido(indice, QStringLiteral("valor fora da faixa da coluna"));
        const qint32 x = qint32(n);
        std::memcpy(destino, &x, sizeof x);
        return;
    }
    case SQL_INT64: {
        const qint64 x = inteiroEscalado(indice, v, p.scale);
        std::memcpy(destino, &x, sizeof x);
        return;
    }
    // Only integers and Money convert to floating columns; text and dates are refused.
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x = 0;
        if (const auto *n = std::get_if<qint64>(&v))
            x = double(*n);
        else if (const auto *m = std::get_if<Money>(&v))
            x = m->toDouble();
        else
            parametroInvalido(indice, QStringLiteral("valor não numérico para coluna numérica"));
        if (p.type == SQL_FLOAT) {
            const float f = float(x);
            std::memcpy(destino, &f, sizeof f);
        } else {
            std::memcpy(destino, &x, sizeof x);
        }
        return;
    }
    case SQL_TYPE_DATE: {
        const ISC_DATE x = dataDoParametro(indice, v);
        std::memcpy(destino, &x, sizeof x);
        return;
    }
    case SQL_TIMESTAMP: {
        // A timestamp parameter takes the date at 00:00, with time part 0.
        ISC_TIMESTAMP x{dataDoParametro(indice, v), 0};
        std::memcpy(destino, &x, sizeof x);
        return;
    }
    // Any other type, including SQL_TYPE_TIME, is refused.
    default:
        parametroInvalido(indice, QStringLiteral("tipo de coluna não suportado"));
    }
}

// Text for the SQL log only: strings go in double quotes, dates as their serial number, and null
// as NULL.
QString textoDoValor(const ValorParametro &v)
{
    if (const auto *n = std::get_if<qint64>(&v))
        return QString::number(*n);
    if (const auto *m = std::get_if<Money>(&v))
        return m->toSqlText();
    if (const auto *d = std::get_if<Date>(&v))
        return QString::number(d->serial());
    if (const auto *t = std::get_if<QString>(&v))
        return QLatin1Char('"') + *t + QLatin1Char('"');
    return QStringLiteral("NULL");
}

// Milliseconds are dropped from the shown time.
QString horaComSegundos(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

} // namespace

// Connection state: the provider, the attachment, and the single open transaction (null when
// none).
struct TIbxUtils::Impl {
    IProvider *provider = nullptr;
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    // Prepared statements alive on this attachment: freed before it goes.
    std::set<Comando *> comandos;

    // Rolls back and detaches; if either throws, the handles still held are released locally
    // instead. The provider is released in every case.
    ~Impl()
    {
        try {
            Status st;
            if (tra) {
                tra->rollback(&st);
                tra = nullptr;
            }
            if (att) {
                att->detach(&st);
                att = nullptr;
            }
        } catch (...) {
            if (tra) tra->release();
            if (att) att->release();
        }
        if (provider)
            provider->release();
    }

    void requireConnection() const
    {
        if (!att)
            throw DatabaseError(QStringLiteral("Banco de dados não conectado"));
    }
};

// A prepared statement with its input layout read once. The message buffer is reused for every
// execution.
class TIbxUtils::Comando : public ComandoPreparado {
public:
    Comando(TIbxUtils &banco, QString sql, IStatement *stmt, IMessageMetadata *meta)
        : m_banco(&banco), m_sql(std::move(sql)), m_stmt(stmt), m_meta(meta)
    {
        Status st;
        const unsigned n = m_meta->getCount(&st);
        m_parametros.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            ParametroLayout &p = m_parametros[i];
            // The low bit of a Firebird type code marks a nullable column; clearing it leaves the
            // base type.
            p.type = m_meta->getType(&st, i) & ~1u;
            p.scale = m_meta->getScale(&st, i);
            p.offset = m_meta->getOffset(&st, i);
            p.nullOffset = m_meta->getNullOffset(&st, i);
            p.length = m_meta->getLength(&st, i);
        }
        m_buffer.resize(m_meta->getMessageLength(&st));
        // Registered last, so a throw in the layout reads leaves nothing registered; built only
        // from Preparar, which holds the lock.
        m_banco->d->comandos.insert(this);
    }

    ~Comando() override
    {
        // An invalidated command owns nothing any more, and its connection may already be gone.
        if (!m_banco)
            return;
        std::lock_guard lock(m_banco->m_mutex);
        m_banco->d->comandos.erase(this);
        Liberar();
    }

    // False once the connection closed or the statement was freed.
    bool Valido() const override { return m_banco && m_stmt; }

    void Executar(const std::vector<ValorParametro> &valores) override
    {
        if (!Valido())
            throw DatabaseError(QStringLiteral("Comando preparado numa conexão que foi fechada"));
        TIbxUtils &banco = *m_banco;
        std::lock_guard lock(banco.m_mutex);
        banco.d->requireConnection();
        if (valores.size() != m_parametros.size())
            throw DatabaseError(QStringLiteral("O comando espera %1 parâmetros e recebeu %2")
                                    .arg(m_parametros.size())
                                    .arg(valores.size()));
        // Parameters are written before any transaction starts, so a conversion error leaves none
        // open.
        for (size_t i = 0; i < valores.size(); ++i)
            escreverParametro(int(i), m_parametros[i], valores[i], m_buffer.data());
        const bool started = banco.d->tra == nullptr;
        if (started)
            banco.IniciarTransacao();
        try {
            Status st;
            // No output message is given, so any rows the statement returns are not read.
            m_stmt->execute(&st, banco.d->tra, m_meta, m_buffer.data(), nullptr, nullptr);
            if (banco.LogSql)
                banco.GravarLog(Trace(valores), nullptr);
            if (started)
                banco.Commit();
        } catch (...) {
            // Must run inside this handler, because FalharComando rethrows the current exception.
            banco.FalharComando(Trace(valores), started);
        }
    }

    // The connection closes: the statement goes with it.
    void Invalidar()
    {
        // Frees the handles before dropping m_banco, so the later destructor does nothing.
        Liberar();
        m_banco = nullptr;
    }

private:
    // Example: a statement with values 12, "ab" and null logs its SQL, a carriage return, then
    // (12, "ab", NULL).
    QString Trace(const std::vector<ValorParametro> &valores) const
    {
        QStringList textos;
        for (const ValorParametro &v : valores)
            textos << textoDoValor(v);
        return m_sql + QStringLiteral("\r(") + textos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    void Liberar()
    {
        // When free throws, only the local reference to the statement is released.
        if (m_meta) {
            m_meta->release();
            m_meta = nullptr;
        }
        if (m_stmt) {
            try {
                Status st;
                m_stmt->free(&st);
            } catch (const FbException &) {
                m_stmt->release();
            }
            m_stmt = nullptr;
        }
    }

    // Null once the connection closed the command.
    TIbxUtils *m_banco;
    QString m_sql;
    IStatement *m_stmt;
    IMessageMetadata *m_meta;
    std::vector<ParametroLayout> m_parametros;
    std::vector<unsigned char> m_buffer;
};

std::unique_ptr<ComandoPreparado> TIbxUtils::Preparar(const QString &sql)
{
    // The nested IniciarTransacao and Commit calls lock m_mutex again while it is held, which
    // relies on its being re-entrant.
    std::lock_guard lock(m_mutex);
    d->requireConnection();
    // Preparing needs a transaction; one of its own when none is open.
    const bool started = d->tra == nullptr;
    if (started)
        IniciarTransacao();
    IStatement *stmt = nullptr;
    IMessageMetadata *meta = nullptr;
    try {
        Status st;
        const QByteArray text = sql.toUtf8();
        // SQL_DIALECT_V6 is dialect 3, matching databases created by CriarBanco.
        stmt = d->att->prepare(&st, d->tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                               IStatement::PREPARE_PREFETCH_METADATA);
        meta = stmt->getInputMetadata(&st);
        auto comando = std::make_unique<Comando>(*this, sql, stmt, meta);
        // Ownership moved, so the catch below does not release them a second time.
        stmt = nullptr; // the command owns them now
        meta = nullptr;
        if (started)
            Commit();
        return comando;
    } catch (...) {
        if (meta) meta->release();
        if (stmt) stmt->release();
        // FalharComando always leaves by an exception, so nothing is returned here.
        FalharComando(sql, started);
    }
}

// Must be called from a catch handler. A rollback error is swallowed so the original error is the
// one that surfaces.
void TIbxUtils::FalharComando(const QString &sql, bool transacaoPropria)
{
    if (transacaoPropria && d->tra)
        try { Rollback(); } catch (...) {}
    try {
        throw;
    } catch (const FbException &e) {
        const DatabaseError err = toError(e);
        UltimoErro = err.message();
        if (LogSql)
            GravarLog(sql, &err);
        throw err;
    } catch (const std::exception &e) {
        // A failed commit or log write.
        UltimoErro = QString::fromUtf8(e.what());
        throw;
    }
}

void TIbxUtils::InvalidarComandos()
{
    // The set is cleared after the loop, so commands destroyed later never touch it.
    for (Comando *c : d->comandos)
        c->Invalidar();
    d->comandos.clear();
}

TIbxUtils::TIbxUtils() : d(std::make_unique<Impl>())
{
    // The dispatcher provider is kept for Conectar's attachments.
    d->provider = master()->getDispatcher();
}

TIbxUtils::~TIbxUtils()
{
    // Commands are invalidated before Impl's destructor detaches, so none holds a statement of a
    // gone attachment.
    InvalidarComandos();
    if (TDBUtils::Instancia() == this)
        TDBUtils::DefinirInstancia(nullptr);
}

bool TIbxUtils::EmTransacao() const
{
    std::lock_guard lock(m_mutex);
    return d->tra != nullptr;
}

void TIbxUtils::ConfigurarConexao()
{
    // The connection parameters are built when connecting (see Conectar).
}

void TIbxUtils::Conectar()
{
    std::lock_guard lock(m_mutex);
    // Set false first, so a failed attempt leaves the object marked unconnected.
    Conectado = false;
    ConfigurarConexao();
    // Any earlier attachment and its commands go before the new attach.
    Fechar();
    try {
        Status st;
        const auto dpb = buildDpb(Usuario, Senha, false, BancoLocal(CaminhoBanco));
        d->att = d->provider->attachDatabase(&st, CaminhoBanco.toUtf8().constData(),
                                             unsigned(dpb.size()), dpb.data());
    } catch (const FbException &e) {
        DatabaseError err = toError(e);
        UltimoErro = err.message();
        // A database already opened elsewhere gets its own exception type, anywhere in the status
        // chain.
        if (contemCodigo(e.getStatus()->getErrors(), isc_already_opened))
            throw EBancoEmUso(err.message(), err.sqlCode(), err.gdsCode());
        throw err;
    }
    Conectado = true;
}

void TIbxUtils::Fechar()
{
    std::lock_guard lock(m_mutex);
    // Statements must be freed while the attachment is still there.
    InvalidarComandos();
    try {
        Status st;
        if (d->tra) {
            // Uncommitted work is discarded, not committed.
            d->tra->rollback(&st);
            d->tra = nullptr;
        }
        if (d->att) {
            d->att->detach(&st);
            d->att = nullptr;
        }
    } catch (const FbException &e) {
        // On failure the handles are released and cleared, so even a throwing Fechar leaves the
        // object disconnected.
        if (d->tra) { d->tra->release(); d->tra = nullptr; }
        if (d->att) { d->att->release(); d->att = nullptr; }
        throw toError(e);
    }
}

void TIbxUtils::IniciarTransacao()
{
    std::lock_guard lock(m_mutex);
    d->requireConnection();
    // Only one transaction at a time; nested starts are refused.
    if (d->tra)
        throw DatabaseError(QStringLiteral("A transação já está ativa"));
    try {
        Status st;
        // No parameter block, so the engine's default transaction options apply.
        d->tra = d->att->startTransaction(&st, 0, nullptr);
    } catch (const FbException &e) {
        throw toError(e);
    }
}

void TIbxUtils::Commit()
{
    std::lock_guard lock(m_mutex);
    if (!d->tra)
        throw DatabaseError(QStringLiteral("Nenhuma transação ativa para confirmar"));
    try {
        Status st;
        // tra is cleared only on success, so when the commit throws, FalharComando still rolls
        // back an own transaction.
        d->tra->commit(&st);
        d->tra = nullptr;
    } catch (const FbException &e) {
        throw toError(e);
    }
}

void TIbxUtils::Rollback()
{
    std::lock_guard lock(m_mutex);
    if (!d->tra)
        throw DatabaseError(QStringLiteral("Nenhuma transação ativa para desfazer"));
    try {
        Status st;
        d->tra->rollback(&st);
        d->tra = nullptr;
    } catch (const FbException &e) {
        // The transaction is gone for us either way (a lost connection cannot roll back).
        d->tra->release();
        d->tra = nullptr;
        throw toError(e);
    }
}

// No parameters and no result rows; logged only after success.
void TIbxUtils::Executar(const QString &sql)
{
    std::lock_guard lock(m_mutex);
    d->requireConnection();
    const bool started = d->tra == nullptr;
    if (started)
        IniciarTransacao();
    try {
        Status st;
        const QByteArray text = sql.toUtf8();
        d->att->execute(&st, d->tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                        nullptr, nullptr, nullptr, nullptr);
        if (LogSql)
            GravarLog(sql, nullptr);
        if (started)
            Commit();
    } catch (...) {
        FalharComando(sql, started);
    }
}

std::unique_ptr<ResultSet> TIbxUtils::Abrir(const QString &sql)
{
    std::lock_guard lock(m_mutex);
    d->requireConnection();
    // Wall-clock start time for the log; the elapsed timer gives the duration.
    const QTime t1 = QTime::currentTime();
    QElapsedTimer timer;
    timer.start();
    const bool started = d->tra == nullptr;
    if (started)
        IniciarTransacao();

    IStatement *stmt = nullptr;
    IMessageMetadata *meta = nullptr;
    IResultSet *cursor = nullptr;
    try {
        Status st;
        const QByteArray text = sql.toUtf8();
        stmt = d->att->prepare(&st, d->tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                               IStatement::PREPARE_PREFETCH_METADATA);
        meta = stmt->getOutputMetadata(&st);
        const unsigned count = meta->getCount(&st);

        QVector<Column> columns;
        std::vector<ColumnLayout> layout(count);
        columns.reserve(int(count));
        for (unsigned i = 0; i < count; ++i) {
            ColumnLayout &c = layout[i];
            c.type = meta->getType(&st, i) & ~1u;
            c.offset = meta->getOffset(&st, i);
            c.nullOffset = meta->getNullOffset(&st, i);
            c.length = meta->getLength(&st, i);
            // The sign is flipped, so NUMERIC(15,2) gives 2 decimal places.
            const int scale = -meta->getScale(&st, i);
            if (c.type == SQL_TEXT)
                c.charLength = int(c.length) / bytesPerChar(meta->getCharSet(&st, i));
            Column col;
            col.name = QString::fromUtf8(meta->getAlias(&st, i));
            col.type = columnType(c.type, scale);
            col.scale = col.type == ColumnType::Numeric ? scale : 0;
            // For VARCHAR the declared length in characters also comes from its byte length.
            col.charLength = c.type == SQL_TEXT ? c.charLength
                                                : (c.type == SQL_VARYING ? int(c.length) / bytesPerChar(meta->getCharSet(&st, i)) : 0);
            columns.push_back(col);
        }

        auto result = std::make_unique<ResultSet>(columns);
        std::vector<unsigned char> buffer(meta->getMessageLength(&st));
        cursor = stmt->openCursor(&st, d->tra, nullptr, nullptr, meta, 0);
        // Every row is fetched into memory before returning; the loop ends at the first result
        // other than RESULT_OK.
        while (cursor->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            std::vector<Cell> row;
            row.reserve(count);
            for (unsigned i = 0; i < count; ++i)
                row.push_back(decode(layout[i], buffer.data()));
            result->appendRow(std::move(row));
        }
        // Cursor, metadata and statement are let go before an own transaction commits.
        cursor->close(&st);
        cursor = nullptr;
        meta->release();
        meta = nullptr;
        stmt->free(&st);
        stmt = nullptr;
        // Callers get the set positioned on its first row.
        result->first();

        if (LogSql) {
            const QTime t2 = QTime::currentTime();
            // The duration is shown as a time of day modulo one day: 1,500 ms shows "00:00:01".
            const QTime diff = QTime::fromMSecsSinceStartOfDay(int(timer.elapsed() % DateTime::kMsPerDay));
            GravarLog(sql + QStringLiteral("\r") + QStringLiteral("Tempo ") + horaComSegundos(t1)
                          + QStringLiteral(" a ") + horaComSegundos(t2) + QStringLiteral(" Diferença ")
                          + horaComSegundos(diff),
                      nullptr);
        }
        if (started)
            Commit();
        return result;
    } catch (...) {
        if (cursor) cursor->release();
        if (meta) meta->release();
        if (stmt) stmt->release();
        FalharComando(sql, started);
    }
}

void TIbxUtils::CriarBanco(const QString &caminho, const QString &usuario, const QString &senha)
{
    // Uses a provider of its own and neither this object's attachment nor its lock, so no
    // connection is needed.
    IProvider *provider = master()->getDispatcher();
    try {
        Status st;
        const auto dpb = buildDpb(usuario, senha, true, BancoLocal(caminho));
        IAttachment *att = provider->createDatabase(&st, caminho.toUtf8().constData(),
                                                    unsigned(dpb.size()), dpb.data());
        // Creation only: the new database is detached at once and is not opened here.
        att->detach(&st);
        provider->release();
    } catch (const FbException &e) {
        // On failure the provider is released and the engine error is converted.
        provider->release();
        throw toError(e);
    }
}

} // namespace tolv
