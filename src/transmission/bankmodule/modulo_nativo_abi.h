/* The C interface of a bank communication module that TOLV loads as a shared
 * library (MODULO_COMUNICACAO=NATIVO in VESK.ini).
 *
 * Library: "tolvmodulo" with the platform's prefix and suffix (tolvmodulo.dll,
 * libtolvmodulo.so, libtolvmodulo.dylib), in the folder named by the registry
 * value "Caminho" of "Ambiente\". Every function below must be exported with C
 * linkage; a library that lacks one is not used at all.
 *
 * Texts are UTF-16 (char16_t), zero-terminated. A text the module answers goes
 * into a buffer the caller owns; `capacidade` counts char16_t units including
 * the terminator, and the module never writes beyond it. Content the module
 * allocates itself (listings, message content) is released by the caller with
 * tolv_modulo_liberar, also when the call failed.
 *
 * Results are the statuses the system's callers interpret: 0 success, 999
 * nothing available; the other values are listed with each caller.
 * Every call comes from the same thread, one at a time.
 */
#ifndef TOLV_MODULO_NATIVO_ABI_H
#define TOLV_MODULO_NATIVO_ABI_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(_WIN32)
#define TOLV_MODULO_EXPORTA __declspec(dllexport)
#else
#define TOLV_MODULO_EXPORTA __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Capacities the system offers for the texts a module answers. */
#define TOLV_MODULO_CAPACIDADE_DATA_HORA 32
#define TOLV_MODULO_CAPACIDADE_PROTOCOLO 64
#define TOLV_MODULO_CAPACIDADE_CERTIFICADO 256

/* Sends the file at `caminho` (its ".TL1" beside it). `tipo` "GER", "GES" or
 * "GEP"; `sistema` "VESK". On 0, `data_hora` holds "dd/mm/yyyy HH:NN:SS" and
 * `protocolo` "AAAAAAAA.AAAAAAAA.AAAAAAAA.AAAAAAAA". */
typedef int32_t (*tolv_modulo_enviar_t)(const char16_t *caminho, const char16_t *tipo, const char16_t *sistema,
                                        char16_t *data_hora, int32_t capacidade_data_hora, char16_t *protocolo,
                                        int32_t capacidade_protocolo);
/* Fetches the bank's mailbox into the module. */
typedef int32_t (*tolv_modulo_receber_t)(const char16_t *sistema);
/* Lists the messages of `tipo` ("GRS", "GRR", "GRP"): on 0, `*lista` holds
 * `*quantidade` zero-terminated texts one after another, in triples (message
 * id, file name, generation date "dd/mm/yyyy"). */
typedef int32_t (*tolv_modulo_consultar_t)(const char16_t *tipo, int32_t numero, const char16_t *caixa,
                                           char16_t **lista, int32_t *quantidade);
/* The raw bytes of one message: `*conteudo` of `*tamanho` bytes. */
typedef int32_t (*tolv_modulo_obter_t)(int32_t id_mensagem, const char16_t *caixa, uint8_t **conteudo,
                                       int64_t *tamanho);
/* Removes one message from the mailbox. */
typedef int32_t (*tolv_modulo_excluir_t)(int32_t id_mensagem, const char16_t *caixa);
/* The installed certificate: "01" + CNPJ (14 digits) or "02" + "00" + CEI (12
 * digits), 26 characters. */
typedef int32_t (*tolv_modulo_certificado_t)(char16_t *texto, int32_t capacidade);
/* Releases what the module allocated (null is accepted). */
typedef void (*tolv_modulo_liberar_t)(void *memoria);

TOLV_MODULO_EXPORTA int32_t tolv_modulo_enviar(const char16_t *caminho, const char16_t *tipo, const char16_t *sistema,
                                               char16_t *data_hora, int32_t capacidade_data_hora, char16_t *protocolo,
                                               int32_t capacidade_protocolo);
TOLV_MODULO_EXPORTA int32_t tolv_modulo_receber(const char16_t *sistema);
TOLV_MODULO_EXPORTA int32_t tolv_modulo_consultar(const char16_t *tipo, int32_t numero, const char16_t *caixa,
                                                  char16_t **lista, int32_t *quantidade);
TOLV_MODULO_EXPORTA int32_t tolv_modulo_obter(int32_t id_mensagem, const char16_t *caixa, uint8_t **conteudo,
                                              int64_t *tamanho);
TOLV_MODULO_EXPORTA int32_t tolv_modulo_excluir(int32_t id_mensagem, const char16_t *caixa);
TOLV_MODULO_EXPORTA int32_t tolv_modulo_certificado(char16_t *texto, int32_t capacidade);
TOLV_MODULO_EXPORTA void tolv_modulo_liberar(void *memoria);

#ifdef __cplusplus
}
#endif

#endif /* TOLV_MODULO_NATIVO_ABI_H */
