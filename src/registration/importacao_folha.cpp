/*
 * Runs one payroll import. Importar resets the per-run objects around executar, and turns a code
 * missing from the catalog into a rolled-back run with "0396". executar clears the previous log of
 * this kind, reads the file, plans the progress gauge and requires the index date. It then runs
 * the structure check, the key checks, the field checks and the load in that order, stopping after
 * the first phase that logged anything. Every inconsistency passes through Registrar, which marks
 * the file invalid and keeps the latest code as the run's result.
 */
#include "importacao_folha.h"

#include "calculation/datas_indices.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/inconsistencia.h"
#include "core/jobs/tarefa.h"
#include "core/tipo_arquivo.h"
#include "formats/folha/layout_folha.h"
#include "formats/folha/leitor_folha.h"
#include "registration/cadastro_gravado.h"
#include "registration/importacao_folha_objetos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tolv {

using namespace layout_folha;

namespace {

constexpr int kArquivoIlegivel = 151;

// The whole file, or false when it cannot be read: no name, a missing folder, a
// folder, a file that does not open or fails while read.
bool LerArquivo(const QString &nome, QByteArray &conteudo)
{
    // A path whose folder does not exist, or that names a folder, is rejected before QFile tries
    // to open it.
    if (nome.isEmpty() || !QFileInfo(nome).absoluteDir().exists() || QFileInfo(nome).isDir())
        return false;
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    conteudo = arquivo.readAll();
    // readAll gives no failure by itself, so the device error is checked afterwards and a read
    // error counts as unreadable.
    return arquivo.error() == QFileDevice::NoError;
}

} // namespace

// Holds a reference: the given connection, or the process-wide one, must outlive this object.
TImportacaoFolha::TImportacaoFolha(TDBUtils *banco) : m_banco(banco ? *banco : *TDBUtils::Instancia()) {}

TImportacaoFolha::~TImportacaoFolha() = default;

bool TImportacaoFolha::Cancelado() const { return m_contexto && m_contexto->Cancelado(); }

void TImportacaoFolha::Avancar()
{
    if (m_contexto)
        m_contexto->Avancar();
}

ResultadoImportacaoFolha TImportacaoFolha::Importar(const QString &nomeArquivo)
{
    ResultadoImportacaoFolha resultado;
    try {
        resultado = executar(nomeArquivo);
    } catch (const EInconsistenciaNaoCatalogada &) {
        // A run that cannot describe its own failure stops here; nothing it began is kept.
        if (m_banco.EmTransacao())
            m_banco.Rollback();
        // The partial result is discarded: Importado is false and only the code is reported.
        resultado = ResultadoImportacaoFolha();
        resultado.CodigoMensagem = QStringLiteral("0396");
    }
    // The per-run objects are freed on both paths; m_log and m_codigo stay until the next run.
    m_obj.reset();
    m_cadastro.reset();
    m_folha.reset();
    m_admissoesPorPis.clear();
    return resultado;
}

ResultadoImportacaoFolha TImportacaoFolha::executar(const QString &nomeArquivo)
{
    // Every run starts from cleared state, so the same object can import file after file.
    m_codigo.clear();
    m_arquivoValido = true;
    m_indice = 0;
    m_tipo = 0;
    m_competencias.clear();
    m_admissoesPorPis.clear();
    m_dataEdital = DataNula;
    m_resumo = ResumoImportacaoFolha();
    m_alteracoes = AlteracoesImportacaoFolha();
    m_folha = std::make_unique<FolhaLida>();
    m_log = std::make_unique<TInconsistencia>(&m_banco);
    m_obj = std::make_unique<Objetos>(m_banco);
    m_cadastro = std::make_unique<CadastroGravado>(m_banco);

    ResultadoImportacaoFolha resultado;
    // Summary and changes are copied only for an imported file; a failed run reports just its
    // code.
    const auto terminar = [&](bool importado) {
        resultado.Importado = importado;
        resultado.CodigoMensagem = m_codigo;
        if (importado) {
            resultado.Resumo = m_resumo;
            resultado.Alteracoes = m_alteracoes;
        }
        return resultado;
    };

    // The log holds the latest run of each kind only.
    m_log->NumeroArquivo = ArquivoFolha;
    // Runs before the file is read, so even an unreadable file leaves a log holding only this
    // run's entry.
    m_log->ExcluirPorArquivo();

    QByteArray conteudo;
    if (!LerArquivo(nomeArquivo, conteudo)) {
        InconsistenciaFolha i;
        i.Codigo = kArquivoIlegivel;
        i.Conteudo = nomeArquivo;
        Registrar(i);
        return terminar(false);
    }
    QStringList linhas = LinhasFolha(conteudo);
    // The raw bytes are released once they have been split into lines.
    conteudo.clear();

    // Loaded before the gauge is set, because both Quantidade and EntradasNovas read the stored
    // registration.
    m_cadastro->Carregar();
    // The gauge is planned whole: five steps a line, then the view read again,
    // whose new entries are counted now. Raising the maximum as the load adds
    // entries would hold the bar in place through the longest step.
    if (m_contexto)
        m_contexto->DefinirMaximo(5 * int(linhas.size()) + m_entradasVisualizacao.value_or(m_cadastro->Quantidade())
                                  + EntradasNovas(linhas));
    m_dataEdital = CarregarDataEdital(m_banco);
    if (!m_dataEdital.isRealDate()) {
        // Without the index tables no pay date can pass: one clear result instead
        // of a report where every line fails against an empty window.
        m_codigo = kCodigoIndicesNaoCarregados;
        return terminar(false);
    }
    // The reference data is loaded only once the index date is known to exist.
    m_obj->referencias.Carregar();

    if (m_contexto)
        m_contexto->IniciarEtapa(1);
    AcompanhamentoLeitura acompanhamento;
    if (m_contexto) {
        acompanhamento.cancelado = [this] { return m_contexto->Cancelado(); };
        acompanhamento.avancar = [this] { m_contexto->Avancar(); };
    }
    *m_folha = LerFolha(std::move(linhas), acompanhamento);
    // A cancel during reading ends the run with nothing logged, so the result code stays empty.
    if (m_folha->Cancelado)
        return terminar(false);
    // Every structural problem is logged before stopping, so the report lists all of them; the key
    // phase runs only when there were none.
    for (const InconsistenciaFolha &i : std::as_const(m_folha->Estrutura))
        Registrar(i);
    if (!m_folha->Estrutura.isEmpty() || !VerificarChaves())
        return terminar(false);
    for (const TRegRegistro &r : std::as_const(m_folha->Registros))
        if (TextoParaInteiro(r.TipoRegistro) == 40)
            m_admissoesPorPis[ConverterInteiro64(r.Pis).value_or(-1)].append(r);
    if (!VerificarCampos())
        return terminar(false);
    // The load runs only after both check phases logged nothing.
    return terminar(Carregar());
}

int TImportacaoFolha::EntradasNovas(const QStringList &linhas) const
{
    // An empty view gains its root from the header.
    const bool vazia = m_entradasVisualizacao.value_or(m_cadastro->Quantidade()) == 0;
    int novas = 0;
    for (const QString &l : linhas) {
        switch (LerTipoRegistro(l)) {
        case 0:
            // With no stored entries, each type-0 line adds one entry for the root.
            novas += vazia ? 1 : 0;
            break;
        case 10:
            // An employer line counts as new when the stored registration lacks its type and
            // inscription. Counting reads only what was stored, so each line of an unknown
            // employer counts.
            novas += m_cadastro->PossuiEmpregador(int(Numero(Bruto(l, reg10::TipoInscricao))),
                                                  Numero(Bruto(l, reg10::Inscricao)))
                         ? 0
                         : 1;
            break;
        case 40: {
            const ChaveVinculo chave{int(Numero(Bruto(l, reg40::TipoInscricao))), Numero(Bruto(l, reg40::Inscricao)),
                                     Numero(Bruto(l, reg40::Pis)), int(Numero(Bruto(l, reg40::Categoria))),
                                     LerDataCampo(Bruto(l, reg40::Admissao))};
            // A link counts as new when EstadoVinculo gives a negative state for its type,
            // inscription, PIS, category and admission.
            novas += m_cadastro->EstadoVinculo(chave) < 0 ? 1 : 0;
            break;
        }
        default:
            break;
        }
    }
    return novas;
}

// ---------------------------------------------------------------------------
// Inconsistencies

void TImportacaoFolha::Registrar(const InconsistenciaFolha &i)
{
    // Any logged row makes the file invalid for this run, and the load phase is never reached.
    m_arquivoValido = false;
    TInconsistencia &inc = *m_log;
    inc.NumeroMensagem = i.Codigo;
    inc.NumeroArquivo = ArquivoFolha;
    inc.CodigoRegistro = i.TipoRegistro;
    inc.LinhaErro = i.Linha;
    inc.ConteudoCampo = i.Conteudo;
    inc.TipoInscricaoResponsavel = i.TipoInscricaoResponsavel;
    inc.InscricaoResponsavel = i.InscricaoResponsavel;
    inc.RazaoSocialResponsavel = i.RazaoSocialResponsavel;
    inc.TipoInscricaoEmpresa = i.TipoInscricaoEmpresa;
    inc.InscricaoEmpresa = i.InscricaoEmpresa;
    inc.RazaoSocialEmpresa = i.RazaoSocialEmpresa;
    inc.Pis = i.Pis;
    inc.DataAdmissao = i.DataAdmissao;
    inc.Categoria = i.Categoria;
    inc.NomeEmpregado = i.NomeTrabalhador;

    // The row is written first, then its code becomes the run's code, so the last logged code
    // wins. A code the catalog lacks replaces it with "0396" and ends the run through Importar's
    // handler.
    const int resultado = inc.Incluir();
    m_codigo = FormatarCodigoMensagem(i.Codigo);
    if (resultado == TInconsistencia::CodigoNaoCatalogado) {
        m_codigo = QStringLiteral("0396");
        throw EInconsistenciaNaoCatalogada();
    }
}

void TImportacaoFolha::Registrar(const QString &codigo, const QString &conteudo)
{
    // The line index and record type come from the phase that is checking or loading the current
    // line.
    Registrar(m_folha->Na(m_indice, codigo.toInt(), conteudo, m_tipo));
}

bool TImportacaoFolha::Conferir(bool ok, const TNegocio &objeto, const QString &conteudo)
{
    if (!ok)
        Registrar(objeto.CodigoMensagem, conteudo);
    return ok;
}

bool TImportacaoFolha::ConferirDigitos(const QString &valor, const QString &legenda)
{
    if (SoDigitos(valor))
        return true;
    // Logs the caption followed by the value without its trailing blanks.
    Registrar(QStringLiteral("0011"), legenda + SemBrancosFinais(valor));
    return false;
}

bool TImportacaoFolha::ConferirNumero(const QString &valor, const QString &legenda)
{
    // A number the layout zero-fills: blanks would load as 0 (or as "not
    // informed") without anyone having written a zero.
    if (EmBranco(valor)) {
        // Only the caption is logged, since a blank value has nothing to show.
        Registrar(QStringLiteral("0011"), legenda);
        return false;
    }
    return ConferirDigitos(valor, legenda);
}

bool TImportacaoFolha::ConferirData(const QString &valor, const QString &legenda)
{
    if (EhData(valor))
        return true;
    // As with digits, the caption is followed by the value without its trailing blanks, but under
    // code "0212".
    Registrar(QStringLiteral("0212"), legenda + SemBrancosFinais(valor));
    return false;
}

} // namespace tolv
