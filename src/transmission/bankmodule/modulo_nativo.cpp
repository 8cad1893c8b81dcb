/*
 * Loads the bank's shared library, resolves its seven C functions and forwards each call to them,
 * handing QStrings over as UTF-16 pointers and copying the answers back into Qt types. When the
 * folder is empty, the load fails or any function is missing, the constructor builds a
 * ModuloIndisponivel and every method delegates to it before touching a function pointer. Memory
 * the library allocates for listings and message content goes back to its release function on
 * every path, success or not.
 */
#include "modulo_nativo.h"

#include <QDir>

#include <limits>
#include <vector>

namespace tolv::banco {

namespace {

// The pointer lives only as long as the QString it came from, so each argument must stay alive
// until the native call returns; that is why EnviarVESK keeps the converted path in a local.
const char16_t *Utf16(const QString &texto) { return reinterpret_cast<const char16_t *>(texto.utf16()); }

// A text the module wrote into a caller buffer, never read beyond it even when
// the module left no terminator.
QString DoBuffer(const std::vector<char16_t> &buffer)
{
    // The scan stops at the buffer's end: a 32-unit buffer filled with no zero yields 32
    // characters.
    qsizetype n = 0;
    while (n < qsizetype(buffer.size()) && buffer[n] != 0)
        ++n;
    return QString::fromUtf16(buffer.data(), n);
}

template <class F>
bool Resolver(QLibrary &biblioteca, const char *nome, F &destino, QStringList &faltando)
{
    // Every name is tried even after one fails, so the diagnostic lists all missing functions at
    // once.
    destino = reinterpret_cast<F>(biblioteca.resolve(nome));
    if (!destino)
        faltando << QLatin1String(nome);
    return destino != nullptr;
}

} // namespace

ModuloNativo::ModuloNativo(const QString &pasta)
{
    if (pasta.trimmed().isEmpty()) {
        m_indisponivel = std::make_unique<ModuloIndisponivel>(QStringLiteral(
            "Módulo de comunicação nativo: o registro não indica a pasta do módulo (valor \"Caminho\" de Ambiente)."));
        return;
    }
    // With no suffix given, QLibrary tries the platform's prefix and suffix itself.
    m_biblioteca.setFileName(QDir(pasta).filePath(QStringLiteral("tolvmodulo")));
    if (!m_biblioteca.load()) {
        m_indisponivel = std::make_unique<ModuloIndisponivel>(
            QStringLiteral("Módulo de comunicação nativo não carregado de %1: %2").arg(pasta, m_biblioteca.errorString()));
        return;
    }
    QStringList faltando;
    Resolver(m_biblioteca, "tolv_modulo_enviar", m_enviar, faltando);
    Resolver(m_biblioteca, "tolv_modulo_receber", m_receber, faltando);
    Resolver(m_biblioteca, "tolv_modulo_consultar", m_consultar, faltando);
    Resolver(m_biblioteca, "tolv_modulo_obter", m_obter, faltando);
    Resolver(m_biblioteca, "tolv_modulo_excluir", m_excluir, faltando);
    Resolver(m_biblioteca, "tolv_modulo_certificado", m_certificado, faltando);
    Resolver(m_biblioteca, "tolv_modulo_liberar", m_liberar, faltando);
    // The library stays loaded, but with the unavailable module set none of its functions is ever
    // called.
    if (!faltando.isEmpty())
        m_indisponivel = std::make_unique<ModuloIndisponivel>(
            QStringLiteral("Módulo de comunicação nativo %1 incompleto: faltam %2")
                .arg(m_biblioteca.fileName(), faltando.join(QStringLiteral(", "))));
}

RespostaEnvio ModuloNativo::EnviarVESK(const QString &caminho, const QString &tipo, const QString &sistema)
{
    if (m_indisponivel)
        return m_indisponivel->EnviarVESK(caminho, tipo, sistema);
    // Zero-filled, so a module that writes nothing gives empty texts; the sizes passed count the
    // terminator.
    std::vector<char16_t> dataHora(TOLV_MODULO_CAPACIDADE_DATA_HORA, 0);
    std::vector<char16_t> protocolo(TOLV_MODULO_CAPACIDADE_PROTOCOLO, 0);
    const QString nativo = QDir::toNativeSeparators(caminho);
    RespostaEnvio r;
    r.Status = m_enviar(Utf16(nativo), Utf16(tipo), Utf16(sistema), dataHora.data(), int32_t(dataHora.size()),
                        protocolo.data(), int32_t(protocolo.size()));
    // Date and protocol are read only on success; on failure they stay empty.
    if (r.Status == kStatusOk) {
        r.DataHora = DoBuffer(dataHora);
        r.Protocolo = DoBuffer(protocolo);
    }
    return r;
}

int ModuloNativo::ReceberVESK(const QString &sistema)
{
    return m_indisponivel ? m_indisponivel->ReceberVESK(sistema) : m_receber(Utf16(sistema));
}

int ModuloNativo::ConsultarVESK(QStringList &lista, const QString &tipo, int numero, const QString &caixa)
{
    // Cleared before delegating too, so a failed call never leaves an earlier listing behind.
    lista.clear();
    if (m_indisponivel)
        return m_indisponivel->ConsultarVESK(lista, tipo, numero, caixa);
    char16_t *textos = nullptr;
    int32_t quantidade = 0;
    const int status = m_consultar(Utf16(tipo), numero, Utf16(caixa), &textos, &quantidade);
    if (status == kStatusOk && textos) {
        const char16_t *p = textos;
        // Texts are packed back to back, each followed by its terminator; for "7\0X\0" the pointer
        // moves 2 units past "7" to reach "X".
        for (int32_t i = 0; i < quantidade; ++i) {
            const QString texto = QString::fromUtf16(p);
            lista << texto;
            p += texto.size() + 1;
        }
    }
    // Released even when the call failed, as the interface requires; a null pointer is passed
    // along as it is.
    m_liberar(textos);
    // Success that claims texts but gives no pointer becomes status 1 with an empty list: status
    // 0, quantidade 3, textos null answers 1.
    return status == kStatusOk && quantidade > 0 && !textos ? kStatusSemModulo : status;
}

int ModuloNativo::ObterArqMsgVESK(int idMensagem, QByteArray &conteudo, const QString &caixa)
{
    conteudo.clear();
    if (m_indisponivel)
        return m_indisponivel->ObterArqMsgVESK(idMensagem, conteudo, caixa);
    uint8_t *dados = nullptr;
    int64_t tamanho = 0;
    int status = m_obter(idMensagem, Utf16(caixa), &dados, &tamanho);
    if (status == kStatusOk) {
        // A negative size, one qsizetype cannot hold, or a positive size with no data turns into
        // status 1 with empty content; size 0 with status 0 stays a success with no bytes.
        if (tamanho < 0 || tamanho > std::numeric_limits<qsizetype>::max() || (tamanho > 0 && !dados))
            status = kStatusSemModulo;  // an answer that cannot be read is no content
        else if (tamanho > 0)
            conteudo = QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    }
    m_liberar(dados);
    return status;
}

int ModuloNativo::ExcluirVESK(int idMensagem, const QString &caixa)
{
    return m_indisponivel ? m_indisponivel->ExcluirVESK(idMensagem, caixa) : m_excluir(idMensagem, Utf16(caixa));
}

int ModuloNativo::ObterInfoCertVESK(QString &texto)
{
    texto.clear();
    if (m_indisponivel)
        return m_indisponivel->ObterInfoCertVESK(texto);
    std::vector<char16_t> buffer(TOLV_MODULO_CAPACIDADE_CERTIFICADO, 0);
    const int status = m_certificado(buffer.data(), int32_t(buffer.size()));
    // The text is read whatever the status; thanks to the zero-filled buffer it is empty when the
    // module wrote nothing.
    texto = DoBuffer(buffer);
    return status;
}

} // namespace tolv::banco
