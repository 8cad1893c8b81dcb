// A communication module for the tests of the native loader: fixed answers that
// echo what it was given, so the texts' way through the C interface shows.
// Built twice: complete, and without its certificate function.

#include "transmission/bankmodule/modulo_nativo_abi.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int g_alocados = 0;

void Copiar(const std::u16string &texto, char16_t *destino, int32_t capacidade)
{
    const size_t n = std::min<size_t>(texto.size(), size_t(capacidade - 1));
    std::memcpy(destino, texto.data(), n * sizeof(char16_t));
    destino[n] = 0;
}

void *Alocar(size_t bytes)
{
    ++g_alocados;
    return std::malloc(bytes);
}

} // namespace

extern "C" {

int32_t tolv_modulo_enviar(const char16_t *caminho, const char16_t *tipo, const char16_t *sistema, char16_t *data_hora,
                           int32_t capacidade_data_hora, char16_t *protocolo, int32_t capacidade_protocolo)
{
    if (std::u16string(tipo) != u"GER")
        return 8;
    Copiar(u"13/12/2026 10:20:30", data_hora, capacidade_data_hora);
    // Echo of the arguments, cut to the buffer.
    Copiar(std::u16string(sistema) + u"|" + caminho, protocolo, capacidade_protocolo);
    return 0;
}

int32_t tolv_modulo_receber(const char16_t *sistema) { return std::u16string(sistema) == u"VESK" ? 0 : 11; }

int32_t tolv_modulo_consultar(const char16_t *tipo, int32_t numero, const char16_t *caixa, char16_t **lista,
                              int32_t *quantidade)
{
    *lista = nullptr;
    *quantidade = 0;
    if (std::u16string(tipo) != u"GRP" || numero != 2 || std::u16string(caixa) != u"INBOX")
        return 999;
    const std::u16string textos[] = {u"7", u"RETORNO AÇÃO.TXT", u"13/12/2026"};
    size_t total = 0;
    for (const auto &t : textos)
        total += t.size() + 1;
    auto *p = static_cast<char16_t *>(Alocar(total * sizeof(char16_t)));
    *lista = p;
    for (const auto &t : textos) {
        std::memcpy(p, t.c_str(), (t.size() + 1) * sizeof(char16_t));
        p += t.size() + 1;
    }
    *quantidade = 3;
    return 0;
}

int32_t tolv_modulo_obter(int32_t id_mensagem, const char16_t *, uint8_t **conteudo, int64_t *tamanho)
{
    *conteudo = nullptr;
    *tamanho = 0;
    if (id_mensagem != 7)
        return 999;
    static const uint8_t bytes[] = {'0', '0', 0x00, 0xE7, '\r', '\n'};
    *conteudo = static_cast<uint8_t *>(Alocar(sizeof bytes));
    std::memcpy(*conteudo, bytes, sizeof bytes);
    *tamanho = sizeof bytes;
    return 0;
}

int32_t tolv_modulo_excluir(int32_t id_mensagem, const char16_t *) { return id_mensagem == 7 ? 0 : 999; }

#ifndef MODULO_SEM_CERTIFICADO
int32_t tolv_modulo_certificado(char16_t *texto, int32_t capacidade)
{
    Copiar(u"01112223330001810000000000", texto, capacidade);
    return 0;
}
#endif

void tolv_modulo_liberar(void *memoria)
{
    if (memoria) {
        --g_alocados;
        std::free(memoria);
    }
}

// For the tests only: what the module allocated and was not given back.
TOLV_MODULO_EXPORTA int32_t modulo_teste_pendentes() { return g_alocados; }

} // extern "C"
