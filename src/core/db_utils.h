#pragma once

#include "result_set.h"

#include <QString>
#include <exception>
#include <memory>
#include <variant>
#include <vector>

namespace tolv {

// A value bound to one "?" of a prepared statement; monostate is NULL. Each is
// converted to the parameter's column type (an amount to NUMERIC(15,2), a date
// to DATE ...); the parameter builders of sql_literais give the values the
// literal builders would have written.
using ValorParametro = std::variant<std::monostate, qint64, Money, Date, QString>;

// A statement parsed once and run many times with parameters: for the loads that
// write one row per line of a file. It runs in the connection's transaction (in
// one of its own when there is none). Closing the connection invalidates it;
// Valido() tells, and Executar raises DatabaseError then.
class ComandoPreparado {
public:
    virtual ~ComandoPreparado() = default;
    virtual bool Valido() const = 0;
    // One value per parameter, in order; a count or type mismatch raises DatabaseError.
    virtual void Executar(const std::vector<ValorParametro> &valores) = 0;
};

// The one database connection of the process and its one shared transaction.
// Statements are complete SQL texts; reads come back as detached result sets.
// Without an explicit transaction every Executar/Abrir runs in its own.
class TDBUtils {
public:
    virtual ~TDBUtils() = default;

    QString CaminhoBanco;
    QString Usuario;
    QString Senha;
    bool LogSql = false;
    bool Conectado = false;
    // Where GravarLog appends its entries ("VESKBD.log" of the program directory).
    QString CaminhoLogSql;

    virtual bool EmTransacao() const = 0;
    virtual void ConfigurarConexao() = 0;
    virtual void GravarLog(const QString &texto, const std::exception *erro);
    virtual void Conectar() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void IniciarTransacao() = 0;
    virtual std::unique_ptr<ResultSet> Abrir(const QString &sql) = 0;
    virtual void Executar(const QString &sql) = 0;
    // Parses a statement with "?" parameters once. Database errors raise; a
    // connection that cannot prepare statements raises DatabaseError.
    virtual std::unique_ptr<ComandoPreparado> Preparar(const QString &sql);

    // Rolls back an active transaction and marks the object disconnected.
    void Desconectar();

    // The last error a statement or query raised (kept for inspection).
    QString UltimoErro;

    // The process-wide instance (not owned here); null until one is set.
    static TDBUtils *Instancia();
    static void DefinirInstancia(TDBUtils *db);
};

// One entry of the SQL trace, exactly as appended to the log file.
QString MontarEntradaLogSql(const QString &tituloJanela, const QString &dataHora,
                            const QString &texto, const QString *mensagemErro);

} // namespace tolv
