/*
 * Provides one process-wide TUtilitarios that composes catalog messages, shows them through an
 * optional presenter, and records unhandled exceptions in the error log. Compor hands
 * ComporMensagem a lookup that reads a message text by number from SFGTBT13_MENSAGEM_SISTEMA.
 * MostrarMensagem composes the message first; when no presenter is set, it returns the default
 * button's result instead of showing anything. The exception handlers append a block built by
 * MontarBlocoLogErro to the program directory's error log, then show the global error text when a
 * presenter exists.
 */
#include "utilitarios.h"

#include "active_window.h"
#include "errors.h"
#include "program_directory.h"
#include "registro.h"

#include <QDir>
#include <QFile>

namespace tolv {

TUtilitarios &TUtilitarios::Instancia()
{
    static TUtilitarios instance;
    return instance;
}

MensagemComposta TUtilitarios::Compor(const QString &codigo, TipoMensagem tipo, const QStringList &valores,
                                      const QString &textoLiteral)
{
    TDBUtils *db = banco();
    // The connection is captured when the lookup is built but checked only when the lookup is
    // called, so a missing database throws DatabaseError only if ComporMensagem actually asks for
    // a number.
    const ConsultaCatalogo consulta = [db](const QString &numero) -> std::optional<QString> {
        if (!db)
            throw DatabaseError(QStringLiteral("Banco de dados não conectado"));
        const auto rs = db->Abrir(QStringLiteral("SELECT NU_MENSAGEM, DE_MENSAGEM ")
                                  + QStringLiteral("FROM  SFGTBT13_MENSAGEM_SISTEMA ")
                                  + QStringLiteral("WHERE NU_MENSAGEM = ") + numero);
        // No matching row is reported as nullopt, so ComporMensagem decides what to use instead.
        if (rs->rowCount() == 0)
            return std::nullopt;
        return rs->field(QStringLiteral("DE_MENSAGEM")).toString();
    };
    return ComporMensagem(codigo, tipo, valores, textoLiteral, consulta);
}

int TUtilitarios::MostrarMensagem(const QString &codigo, TipoMensagem tipo, Botoes botoes,
                                  const QStringList &valores, Botao padrao, const QString &textoLiteral,
                                  int)
{
    const MensagemComposta m = Compor(codigo, tipo, valores, textoLiteral);
    // Without a presenter nothing is shown and nothing waits for the user; the caller gets the
    // default button's result and takes that path.
    if (!m_presenter)
        return ResultadoBotao(padrao);
    return m_presenter->mostrar(m, botoes, padrao);
}

int TUtilitarios::MostrarMensagemParametro(const QString &codigo, TipoMensagem tipo, Botoes botoes,
                                           Botao padrao, const QString &valor, int contextoAjuda)
{
    // The single value becomes a one-element list. The help context is passed on to
    // MostrarMensagem, whose last parameter is unnamed and unused.
    return MostrarMensagem(codigo, tipo, botoes, QStringList{valor}, padrao, QString(), contextoAjuda);
}

void TUtilitarios::MostrarMensagemPadrao(const QString &prefixo, int situacao)
{
    static const char *const codigos[] = {"0078", "0001", "0068"};
    // A situacao outside 0 to 2 shows nothing; 0, 1 and 2 each pick the code appended to prefixo.
    if (situacao < 0 || situacao > 2)
        return;
    MostrarMensagem(prefixo + QLatin1String(codigos[situacao]), TipoMensagem::Informacao, {Botao::Ok});
}

QString MontarBlocoLogErro(const QString &dataHora, const QString &erroTecnico, const QString &tipoErro,
                           const QString &form, const QString &controle)
{
    // The block has CRLF line ends, a blank line before and after, and a 68-dash rule above and
    // below the fields. The Form and Controle lines appear only when their text is given.
    const QString rule(68, QLatin1Char('-'));
    QString b;
    b += QStringLiteral("\r\n");
    b += rule + QStringLiteral("\r\n");
    b += QStringLiteral("Data e Hora: ") + dataHora + QStringLiteral("\r\n");
    b += QStringLiteral("Erro: ") + kTextoErroGlobal + QStringLiteral("\r\n");
    b += QStringLiteral("Erro Técnico: ") + erroTecnico + QStringLiteral("\r\n");
    b += QStringLiteral("Tipo de Erro: ") + tipoErro + QStringLiteral("\r\n");
    if (!form.isEmpty())
        b += QStringLiteral("Form: ") + form + QStringLiteral("\r\n");
    if (!controle.isEmpty())
        b += QStringLiteral("Controle: ") + controle + QStringLiteral("\r\n");
    b += rule + QStringLiteral("\r\n");
    b += QStringLiteral("\r\n");
    return b;
}

namespace {
void gravarBloco(const QString &tecnico, const QString &tipo)
{
    const ActiveWindowInfo w = ActiveWindow::get();
    const QString block = MontarBlocoLogErro(
        FormatarDataHora(QStringLiteral("dd/mm/yyyy hh:mm:ss"), DateTime::currentDateTime()), tecnico, tipo,
        w.formName, w.formName.isEmpty() ? QString() : w.controlName);
    QFile f(ProgramDirectory::errorLog());
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(block.toUtf8());
    // A log that cannot be written is abandoned silently: the message still shows.
}
} // namespace

void TUtilitarios::TratarExcecao(const std::exception &erro)
{
    // An EAbort is passed over silently: nothing is logged and nothing is shown.
    if (dynamic_cast<const EAbort *>(&erro))
        return;
    gravarBloco(QString::fromUtf8(erro.what()), NomeClasseErro(erro));
    if (m_presenter)
        m_presenter->mostrarErroSistema(kTextoErroGlobal, kTituloAplicacao);
}

void TUtilitarios::TratarExcecaoDesconhecida()
{
    gravarBloco(QStringLiteral("Erro desconhecido"), QStringLiteral("Exception"));
    if (m_presenter)
        m_presenter->mostrarErroSistema(kTextoErroGlobal, kTituloAplicacao);
}

QString TUtilitarios::DiretorioTemporarioVelnora(const QString &prefixo)
{
    const QString dir = Registro::DiretorioTemporarioModulo();
    // When the module folder cannot be found or created, the user sees message 0227 under prefixo
    // and the empty text is still returned, so callers must check it.
    if (dir.isEmpty())
        MostrarMensagem(CodigoComPrefixo(prefixo, QStringLiteral("0227")), TipoMensagem::Erro, {Botao::Ok});
    return dir;
}

} // namespace tolv
