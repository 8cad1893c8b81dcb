#pragma once

#include "modulo_comunicacao.h"
#include "modulo_nativo_abi.h"

#include <QLibrary>

namespace tolv::banco {

// The bank's own module, loaded from `pasta` through the C interface of
// modulo_nativo_abi.h. When the folder is not named, or the library or one of
// its functions is missing, nothing is called: every call answers the
// no-module statuses and Diagnostico() says what is missing.
class ModuloNativo : public ModuloComunicacao {
public:
    explicit ModuloNativo(const QString &pasta);

    RespostaEnvio EnviarVESK(const QString &caminho, const QString &tipo, const QString &sistema) override;
    int ReceberVESK(const QString &sistema) override;
    int ConsultarVESK(QStringList &lista, const QString &tipo, int numero, const QString &caixa) override;
    int ObterArqMsgVESK(int idMensagem, QByteArray &conteudo, const QString &caixa) override;
    int ExcluirVESK(int idMensagem, const QString &caixa) override;
    int ObterInfoCertVESK(QString &texto) override;
    QString Diagnostico() const override { return m_indisponivel ? m_indisponivel->Diagnostico() : QString(); }

    // The library's path as QLibrary looks for it.
    QString Biblioteca() const { return m_biblioteca.fileName(); }

private:
    QLibrary m_biblioteca;
    std::unique_ptr<ModuloIndisponivel> m_indisponivel;
    tolv_modulo_enviar_t m_enviar = nullptr;
    tolv_modulo_receber_t m_receber = nullptr;
    tolv_modulo_consultar_t m_consultar = nullptr;
    tolv_modulo_obter_t m_obter = nullptr;
    tolv_modulo_excluir_t m_excluir = nullptr;
    tolv_modulo_certificado_t m_certificado = nullptr;
    tolv_modulo_liberar_t m_liberar = nullptr;
};

} // namespace tolv::banco
