#include "sistema_desktop.h"

#include "movement/fechamento.h"

#include "calculation/datas_indices.h"

#include "core/aplicacao.h"
#include "core/program_directory.h"
#include "core/utilitarios.h"
#include "ui/aplicacao_tolv.h"
#include "ui/gui_presenter.h"
#include "ui/janelas_principais.h"

#include <QLocale>
#include <memory>

namespace tolv {

namespace {

// The process-wide objects a run installs, put back as they were on every way out.
class GuardaApresentador {
public:
    explicit GuardaApresentador(MessagePresenter *p) : m_anterior(TUtilitarios::Instancia().Apresentador())
    {
        TUtilitarios::Instancia().DefinirApresentador(p);
    }
    ~GuardaApresentador() { TUtilitarios::Instancia().DefinirApresentador(m_anterior); }

private:
    MessagePresenter *m_anterior;
};

class GuardaEncerramento {
public:
    ~GuardaEncerramento() { EncerrarAplicacao(); }
};

void AvisarJanelasIndisponiveis()
{
    TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("0000"), TipoMensagem::Informacao, {Botao::Ok}, {},
                                              Botao::Ok, kTextoJanelasIndisponiveis);
}

void Executar()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // Exceptions escaping an event handler reach the global handler through the
    // application object, which the host creates from this library.
    std::unique_ptr<AplicacaoTolv> propria;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "tolv";
        static char *argv[] = {nome, nullptr};
        propria = std::make_unique<AplicacaoTolv>(argc, argv);
    } else if (!qobject_cast<AplicacaoTolv *>(QCoreApplication::instance())) {
        qWarning("tolv: the host's application object does not route errors to the global handler");
    }

    TraducaoQt traducao;
    GuiPresenter apresentador;
    GuardaApresentador guardaApresentador(&apresentador);
    RegistrarJanelasDaInterface();

    GuardaEncerramento encerramento;
    try {
        PrepararMotorBanco();
        if (!IniciarAplicacao(CarregarDatasGlobais))
            return;
        EsvaziarDiretorioTemporario();
        TDBUtils &banco = *TDBUtils::Instancia();
        // A closing that died between the send and its commit is never silent.
        if (const EnvioPendente pendente = VerificarEnvioPendente(); pendente.Existe)
            TUtilitarios::Instancia().MostrarMensagem(QStringLiteral("0000"), TipoMensagem::Aviso, {Botao::Ok}, {},
                                                      Botao::Ok, pendente.Texto);

        if (!ExisteEmpresaCadastrada(banco)) {
            if (!JanelaEntrada()) {
                AvisarJanelasIndisponiveis();
                return;
            }
            JanelaEntrada()();
        }
        // The user may leave the first-run window without registering anything.
        if (!ExisteEmpresaCadastrada(banco))
            return;
        if (!JanelaPrincipal()) {
            AvisarJanelasIndisponiveis();
            return;
        }
        JanelaPrincipal()();
    } catch (const std::exception &e) {
        TUtilitarios::Instancia().TratarExcecao(e);
    } catch (...) {
        TUtilitarios::Instancia().TratarExcecaoDesconhecida();
    }
}

} // namespace

bool ExisteEmpresaCadastrada(TDBUtils &banco)
{
    return banco.Abrir(QStringLiteral("SELECT NU_INSCRICAO FROM SFGTBG02_EMPRESA"))->rowCount() > 0;
}

void ExecutarSistemaDesktop()
{
    try {
        Executar();
    } catch (...) {
        // Nothing may cross into the host; the shutdown already ran.
    }
}

} // namespace tolv
