/*
 * Imports a payroll file of 360-character lines: a header (00), employers (10), workers (40) each
 * followed by complement lines (43-45), and a trailer (90). executar loads the lines and checks
 * their structure, then their key fields, then every field. Each problem is logged as an
 * inconsistency, and each stage runs only while nothing has been logged. Carregar then writes the
 * whole file in one transaction that is committed or rolled back as a whole. One bundle of
 * business objects is reused for every line, and each Ler* call clears and refills it before a
 * check or a write. ArvoreImportacaoBanco keeps the stored party, employers and links in memory
 * and is rebuilt after a commit.
 */
#include "arq_folha.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "fixedwidth/linha_fixa.h"
#include "core/jobs/tarefa.h"
#include "core/tipo_arquivo.h"
#include "registration/alteracao_cadastral.h"
#include "registration/complemento_saldo.h"
#include "registration/conta_saldo_trabalhador.h"
#include "registration/empresa.h"
#include "registration/referencias_cadastro.h"
#include "registration/rescisao.h"
#include "registration/responsavel.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <QSet>

namespace tolv {

namespace {

// Fourteen pairs of 21 characters (a 6-character competence and a 15-character amount) from
// position 54 cover 54-347. The filler from 348 is checked at the end of ValidarComplemento.
constexpr int kPares = 14;  // competence pairs of a complement record
// ValidarEstrutura refuses the whole file when any line has another length.
constexpr int kTamanhoLinha = 360;

QString CampoDe(const QString &linha, int posicao, int largura) { return ExtrairCampo(linha, posicao, largura); }

// Fields are read with their trailing blanks removed; leading ones are content.
QString SemBrancosFinais(const QString &texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

QString Texto(const QString &linha, int posicao, int largura)
{
    return SemBrancosFinais(CampoDe(linha, posicao, largura));
}

bool SoDigitos(const QString &valor) { return EhNumerico(SemBrancosFinais(valor)); }

// A numeric field's value; 0 when blank or not all digits.
qint64 Numero(const QString &valor)
{
    // "0042  " reads as 42; an all-blank field, or one that ConverterInteiro64 cannot hold, reads
    // as 0.
    const QString t = SemBrancosFinais(valor);
    if (t.isEmpty() || !EhNumerico(t))
        return 0;
    return ConverterInteiro64(t).value_or(0);
}

bool EmBranco(const QString &valor)
{
    for (QChar c : valor)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// An empty text is not all zeros, so an empty field fails this check.
bool TodosZerosCampo(const QString &valor) { return !valor.isEmpty() && valor.count(QLatin1Char('0')) == valor.size(); }

bool EhDataArquivo(const QString &valor)
{
    // ValidarTextoData reports through ErroConversao rather than through a return value, so the
    // error is read right after the call.
    ValidarTextoData(valor, false);
    return ErroConversao().isEmpty();
}

// A field that is not a date loads as DataInvalida, so that no rule mistakes it
// for an absent date.
Date LerDataArquivo(const QString &valor) { return EhDataArquivo(valor) ? LerData(valor, false) : DataInvalida; }

// An optional number that the layout zero-fills (CPF, bank, agency, account):
// zero is "not informed", as the objects load such a column from the database.
QString NumeroOpcional(const QString &valor)
{
    const QString t = SemBrancosFinais(valor);
    // "00000000000" becomes "" and "123" stays "123". A value that is not all digits is kept as
    // read, so the field checks can refuse it.
    return (EhNumerico(t) && Numero(t) == 0) ? QString() : t;
}

// Record types are exactly two ASCII digits and one of the layout's; -1 otherwise.
int LerTipoRegistro(const QString &linha)
{
    // Each character is checked before toInt, so text such as " 1" or "+1" never reads as a type.
    const QString dois = CampoDe(linha, 1, 2);
    for (QChar c : dois)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int tipo = dois.toInt();
    switch (tipo) {
    case 0:
    case 10:
    case 40:
    case 43:
    case 44:
    case 45:
    case 90:
        return tipo;
    default:
        return -1;
    }
}

// The worker line and its three complement kinds share the worker's key fields and the worker form
// of the log.
bool RegistroTrabalhador(int tipo) { return tipo == 40 || tipo == 43 || tipo == 44 || tipo == 45; }

// 0 gives "00" and 43 gives "43", the form the register and the log keep.
QString TextoTipo(int tipo) { return QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0')); }

} // namespace

// ---------------------------------------------------------------------------
// Tree from the database

ArvoreImportacaoBanco::ArvoreImportacaoBanco(TDBUtils *banco) : m_banco(banco ? banco : TDBUtils::Instancia()) {}

namespace {
// Type 1 with inscription 123 gives "1/123". The separator keeps type 1, inscription 23 apart from
// type 12, inscription 3.
QString ChaveEmpresa(int tipo, qint64 inscricao) { return QStringLiteral("%1/%2").arg(tipo).arg(inscricao); }
} // namespace

void ArvoreImportacaoBanco::Carregar()
{
    // Everything is cleared first so that a reload never mixes old rows with new ones.
    m_raiz = TRaizArvore();
    m_empresas.clear();
    m_vinculos.clear();
    m_quantidade = 0;

    const auto empresas = m_banco->Abrir(QStringLiteral(
        "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, IC_ESTADO_EMPRESA FROM SFGTBG02_EMPRESA"));
    for (empresas->first(); !empresas->eof(); empresas->next()) {
        const int tipo = empresas->field(0).toInt();
        const qint64 inscricao = empresas->field(1).toInt64();
        const QString estado = Aparar(empresas->field(2).toString());
        // An "R" row always takes the root, while an "A" row takes it only while no "R" has been
        // taken. Rows A then R give the R row, and rows R then A keep the R row.
        if (estado == QLatin1String("R") || (estado == QLatin1String("A") && m_raiz.Tipo != QLatin1String("R"))) {
            m_raiz = TRaizArvore{tipo, inscricao, estado};
        }
        // Only "E" and "A" rows count as employers, so a row that is only "R" appears as the root
        // alone.
        if (estado == QLatin1String("E") || estado == QLatin1String("A"))
            m_empresas.insert(ChaveEmpresa(tipo, inscricao), true);
    }

    // COALESCE makes a null movement state read as 0.
    const auto vinculos = m_banco->Abrir(QStringLiteral(
        "SELECT NU_TIPO_INSO_EMPRA, NU_INSCRICAO, NU_PIS, NU_CATEGORIA, DT_ADMISSAO_VINCULO, "
        "COALESCE(IC_ESTADO_MOVIMENTO, 0) FROM SFGTBG04_VINCULO_EMPREGATICIO"));
    m_vinculos.reserve(size_t(vinculos->rowCount()));
    for (vinculos->first(); !vinculos->eof(); vinculos->next()) {
        const ChaveVinculo chave{vinculos->field(0).toInt(), vinculos->field(1).toInt64(), vinculos->field(2).toInt64(),
                                 vinculos->field(3).toInt(), vinculos->field(4).toDate()};
        // When two rows share a key, the state of the last one read is kept.
        m_vinculos[chave] = vinculos->field(5).toInt();
    }
    // This count sizes part of the progress gauge: one entry for a root, plus one per employer and
    // one per link.
    m_quantidade = (m_raiz.Tipo.isEmpty() ? 0 : 1) + int(m_empresas.size()) + int(m_vinculos.size());
}

bool ArvoreImportacaoBanco::LocalizarEmpresa(int tipoInscricao, qint64 inscricao) const
{
    return m_empresas.contains(ChaveEmpresa(tipoInscricao, inscricao));
}

int ArvoreImportacaoBanco::EstadoVinculo(const ChaveVinculo &chave) const
{
    const auto it = m_vinculos.find(chave);
    // -1 marks a link that is not stored. Any stored link gives its column value, which is 0 when
    // the column is null.
    return it == m_vinculos.end() ? -1 : it->second;
}

void ArvoreImportacaoBanco::Recarregar(ContextoTarefa *contexto)
{
    Carregar();
    // The pay date is reloaded together with the tree, so the global setting follows the database
    // after the load.
    ConfiguracaoGlobal().DataPagamento = CarregarDataPagamento(*m_banco);
    // One step per tree entry, matching the share of the gauge that executar planned for the
    // rebuilt tree.
    if (contexto)
        for (int i = 0; i < m_quantidade; ++i)
            contexto->Avancar();
}

// ---------------------------------------------------------------------------
// Working objects of one run

struct TArqFolha::Objetos {
    explicit Objetos(TDBUtils &banco)
        : referencias(banco)
        , responsavel(&banco)
        , empresa(&banco)
        , trabalhador(&banco)
        , rescisao(&banco)
        , complemento(&banco)
        , alteracao(&banco)
        , conta(&banco)
        , estabelecimento(&banco)
    {
        // The checks work on the file's data alone: nothing related is read back.
        for (TNegocio *o : std::initializer_list<TNegocio *>{&responsavel, &empresa, &trabalhador, &rescisao,
                                                             &complemento, &alteracao, &conta, &estabelecimento})
            o->CarregaRelacionados = false;
        // The link is wired to this run's employer and rescission, and they are wired back to it.
        // A check that needs a related object then finds the current line's data, not a row from
        // the database.
        TVinculo &v = trabalhador.Vinculo();
        v.CarregaRelacionados = false;
        v.DefinirEmpresa(&empresa);
        v.DefinirRescisao(&rescisao);
        rescisao.DefinirVinculo(&v);
        complemento.DefinirVinculo(&v);
        // The field checks ask the same few questions of the reference tables for
        // every line: they are read once for the run.
        responsavel.Endereco().DefinirReferencias(&referencias);
        empresa.DefinirReferencias(&referencias);
        empresa.Endereco().DefinirReferencias(&referencias);
        trabalhador.DefinirReferencias(&referencias);
        v.DefinirReferencias(&referencias);
        rescisao.DefinirReferencias(&referencias);
        complemento.DefinirReferencias(&referencias);
    }

    TVinculo &vinculo() { return trabalhador.Vinculo(); }

    // Declared first, so it is built before the objects that receive a pointer to it and destroyed
    // after them.
    TReferenciasCadastro referencias;
    TResponsavel responsavel;
    TEmpresa empresa;
    TTrabalhador trabalhador;
    TRescisao rescisao;
    TComplementoSaldo complemento;
    TAlteracaoCadastral alteracao;
    TContaSaldoTrabalhador conta;
    TEstabelecimento estabelecimento;
};

// Sets the prefix, the file kind and the run state at construction; executar calls Inicializar
// again at the start of every run.
TArqFolha::TArqFolha(TDBUtils *banco) : TArquivo(banco) { TArqFolha::Inicializar(); }

TArqFolha::~TArqFolha() = default;

void TArqFolha::Inicializar()
{
    TArquivo::Inicializar();
    PrefixoMensagem = QStringLiteral("99");
    TipoArquivo = ArquivoFolha;
    reiniciarEstado();
}

void TArqFolha::reiniciarEstado()
{
    // Both flags only fall when something is logged. Only this reset raises ArquivoValido again;
    // LinhaValida is also raised at the start of each line in ValidarCampos and Carregar.
    ArquivoValido = true;
    LinhaValida = true;
    NovoNo = false;
    m_empresaAnteriorTipo.clear();
    m_empresaAnteriorInscricao.clear();
    m_trabAnteriorTipo.clear();
    m_trabAnteriorInscricao.clear();
    m_trabAnteriorPis.clear();
    m_trabAnteriorCategoria.clear();
    m_trabAnteriorAdmissao.clear();
    m_competencias.clear();
    m_admissoesPorPis.clear();
    // Stays null until executar reads the edital date from the database.
    m_dataEdital = DataNula;
    m_resumo = ResumoImportacaoFolha();
}

// Each run gets a freshly constructed bundle, so nothing from a previous run reaches its checks.
void TArqFolha::criarObjetos() { m_obj = std::make_unique<Objetos>(*Banco()); }

void TArqFolha::liberarObjetos()
{
    m_obj.reset();
    // Only a tree built by this object is dropped, and m_arvore is cleared only when it points to
    // that tree. A tree set from outside stays pointed to.
    if (m_arvorePropria) {
        if (m_arvore == m_arvorePropria.get())
            m_arvore = nullptr;
        m_arvorePropria.reset();
    }
}

// Counts the lines that the rebuilt tree will hold and the current one does not, so the gauge can
// be sized before anything is loaded. A header counts while the tree is empty, and an employer or
// link counts when it is not stored. Complement lines and the trailer add nothing.
int TArqFolha::EntradasNovas() const
{
    int novas = 0;
    for (const QString &l : std::as_const(Linhas)) {
        switch (LerTipoRegistro(l)) {
        case 0:
            novas += m_arvore->Quantidade() == 0 ? 1 : 0;
            break;
        case 10:
            novas += m_arvore->LocalizarEmpresa(int(Numero(CampoDe(l, 3, 1))), Numero(CampoDe(l, 4, 14))) ? 0 : 1;
            break;
        case 40: {
            // The key is read from the same positions as in the other passes. An admission that is
            // not a date becomes DataInvalida.
            const ChaveVinculo chave{int(Numero(CampoDe(l, 3, 1))), Numero(CampoDe(l, 4, 14)), Numero(CampoDe(l, 33, 11)),
                                     int(Numero(CampoDe(l, 52, 2))), LerDataArquivo(CampoDe(l, 44, 8))};
            novas += m_arvore->EstadoVinculo(chave) < 0 ? 1 : 0;
            break;
        }
        default:
            break;
        }
    }
    return novas;
}

// Without a context the run can never be cancelled and reports no progress.
bool TArqFolha::Cancelado() const { return m_contexto && m_contexto->Cancelado(); }

void TArqFolha::Avancar()
{
    if (m_contexto)
        m_contexto->Avancar();
}

// ---------------------------------------------------------------------------
// Run

bool TArqFolha::Importar()
{
    bool resultado = false;
    try {
        // Every result and exception of the run passes through here, so the objects and the file
        // are released on every path.
        resultado = executar();
    } catch (const EInconsistenciaNaoCatalogada &) {
        // A run that cannot describe its own failure stops here; nothing it began is kept.
        CodigoMensagem = QStringLiteral("0396");
        // Rolled back only when a transaction is open, because the exception can come from before
        // Carregar began one.
        if (Banco()->EmTransacao())
            Banco()->Rollback();
        resultado = false;
    } catch (...) {
        // Any other exception releases the objects and closes the file, then goes on to the caller
        // unchanged.
        liberarObjetos();
        Fechar();
        throw;
    }
    // Carregar returns true only after its commit, so the tree is rebuilt only from committed
    // data.
    if (resultado && m_arvore) {
        // The tree is rebuilt from what was just committed.
        if (m_contexto)
            m_contexto->IniciarEtapa(4);
        try {
            m_arvore->Recarregar(m_contexto);
        } catch (const std::exception &) {
            // The file is committed; a tree that cannot be rebuilt now is rebuilt
            // the next time the window asks for it.
        }
        if (m_contexto)
            m_contexto->ConcluirEtapa(4);
    }
    // Released after the reload, which still reads m_arvore. liberarObjetos clears m_arvore when
    // it points to the tree built here.
    liberarObjetos();
    Fechar();
    return resultado;
}

bool TArqFolha::executar()
{
    // Resets the run state, so a second Importar on the same object starts clean.
    Inicializar();
    criarObjetos();
    // Deletes the inconsistencies that earlier runs of this kind logged, before anything new is
    // logged, so the report holds this run alone.
    LimparInconsistencias();

    if (!AbrirLeitura()) {
        RegistrarInconsistencia(NomeArquivo, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("0151").toInt(),
                                0);
        return false;
    }
    // Blank lines or anything after the end-of-file record are not part of the file.
    while (!Linhas.isEmpty() && ExtrairCampo(Linhas.last(), 360, 1) != QLatin1String("*"))
        Linhas.removeLast();
    // One register entry per remaining line, indexed like Linhas. It is filled by ValidarEstrutura
    // and read by every later stage.
    Registros = TArrRegRegistro(Linhas.size());

    // A tree given from outside is reused. Otherwise one is built from the database for this run
    // alone.
    if (!m_arvore) {
        m_arvorePropria = std::make_unique<ArvoreImportacaoBanco>(Banco());
        m_arvorePropria->Carregar();
        m_arvore = m_arvorePropria.get();
    }
    // The gauge is planned whole: five steps a line, then the rebuilt tree, whose
    // new entries are counted now. Raising the maximum as the load adds entries
    // would hold the bar in place through the longest step.
    if (m_contexto)
        m_contexto->DefinirMaximo(5 * int(Linhas.size()) + m_arvore->Quantidade() + EntradasNovas());
    m_dataEdital = CarregarDataEdital(*Banco());
    if (!m_dataEdital.isRealDate()) {
        // Without the index tables no pay date can pass: one clear result instead
        // of a report where every line fails against an empty window.
        CodigoMensagem = kCodigoIndicesNaoCarregados;
        return false;
    }
    // Read only after the edital check passed, for use by the field checks and the load.
    m_obj->referencias.Carregar();

    // Structure stops at its first error. The key check logs every error it finds and then reports
    // whether anything was logged.
    if (!ValidarEstrutura() || !ValidarChaves())
        return false;
    // Groups the type-40 registers by PIS for the admission check. Every PIS that does not convert
    // falls under the same key, -1.
    for (const TRegRegistro &r : std::as_const(Registros))
        if (TextoParaInteiro(r.TipoRegistro) == 40)
            m_admissoesPorPis[ConverterInteiro64(r.Pis).value_or(-1)].append(r);
    // A file reaches the load only when no stage logged anything.
    if (!ValidarCampos())
        return false;
    return Carregar();
}

// ---------------------------------------------------------------------------
// Inconsistencies

void TArqFolha::RegistrarInconsistencia(const QString &conteudo, const QString &tipoRegistro,
                                        const QString &nomeTrabalhador, const QString &dataAdmissao,
                                        const QString &categoria, const QString &pis,
                                        const QString &razaoSocialEmpresa, const QString &inscricaoEmpresa,
                                        const QString &tipoInscricaoEmpresa, const QString &razaoSocialResponsavel,
                                        const QString &inscricaoResponsavel,
                                        const QString &tipoInscricaoResponsavel, int codigoMensagem, int linha)
{
    // Marks both the file and the current line invalid before the base logs the code. Later steps
    // read these flags to decide whether to go on.
    ArquivoValido = false;
    LinhaValida = false;
    TArquivo::RegistrarInconsistencia(conteudo, tipoRegistro, nomeTrabalhador, dataAdmissao, categoria, pis,
                                      razaoSocialEmpresa, inscricaoEmpresa, tipoInscricaoEmpresa,
                                      razaoSocialResponsavel, inscricaoResponsavel, tipoInscricaoResponsavel,
                                      codigoMensagem, linha);
}

void TArqFolha::RegistrarCabecalho(const QString &codigo, const QString &conteudo, int indice)
{
    const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
    RegistrarInconsistencia(conteudo, QStringLiteral("00"), {}, {}, {}, {}, {}, {}, {}, r0.RazaoSocial, r0.Inscricao,
                            r0.TipoInscricao, codigo.toInt(), indice + 1);
}

void TArqFolha::RegistrarEmpregador(const QString &codigo, const QString &conteudo, int indice)
{
    const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
    const TRegRegistro &r = RegistroDaLinha(Registros, indice);
    // An employer line is logged with its own employer and with the header's party.
    RegistrarInconsistencia(conteudo, QStringLiteral("10"), {}, {}, {}, {}, r.RazaoSocial, r.Inscricao,
                            r.TipoInscricao, r0.RazaoSocial, r0.Inscricao, r0.TipoInscricao, codigo.toInt(),
                            indice + 1);
}

void TArqFolha::RegistrarTrabalhador(const QString &codigo, const QString &conteudo, const QString &tipo,
                                     int indice)
{
    const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
    const TRegRegistro &r = RegistroDaLinha(Registros, indice);
    // A worker or complement line is logged with its worker fields and employer as the register
    // kept them, plus the header's party.
    RegistrarInconsistencia(conteudo, tipo, r.NomeTrabalhador, r.DataAdmissao, r.Categoria, r.Pis, r.RazaoSocial,
                            r.Inscricao, r.TipoInscricao, r0.RazaoSocial, r0.Inscricao, r0.TipoInscricao,
                            codigo.toInt(), indice + 1);
}

void TArqFolha::RegistrarTrailer(const QString &codigo, const QString &conteudo, int indice)
{
    const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
    RegistrarInconsistencia(conteudo, QStringLiteral("90"), {}, {}, {}, {}, {}, {}, {}, r0.RazaoSocial, r0.Inscricao,
                            r0.TipoInscricao, codigo.toInt(), indice + 1);
}

void TArqFolha::RegistrarEstrutura(const QString &codigo, const QString &conteudo, int linha)
{
    // Before the line register exists the party comes straight from the first line.
    QString tipo, inscricao, nome;
    // The same positions ValidarEstrutura reads for the header, used only when the first line
    // really is a header.
    if (!Linhas.isEmpty() && CampoDe(Linhas.first(), 1, 2) == QLatin1String("00")) {
        tipo = Texto(Linhas.first(), 55, 1);
        inscricao = Texto(Linhas.first(), 56, 14);
        nome = Texto(Linhas.first(), 70, 30);
    }
    // The type is left empty and the line number is passed unchanged, because structure errors
    // name their own 1-based line.
    RegistrarInconsistencia(conteudo, {}, {}, {}, {}, {}, {}, {}, {}, nome, inscricao, tipo, codigo.toInt(), linha);
}

void TArqFolha::Registrar(const QString &codigo, const QString &conteudo)
{
    // Each stage sets IndiceLinha and TipoRegistroAtual before it checks a line, so every code
    // goes to the form of the kind being checked. Any kind other than 0, 10 and 90 uses the worker
    // form.
    const int i = IndiceLinha;
    switch (TipoRegistroAtual) {
    case 0: RegistrarCabecalho(codigo, conteudo, i); break;
    case 10: RegistrarEmpregador(codigo, conteudo, i); break;
    case 90: RegistrarTrailer(codigo, conteudo, i); break;
    default: RegistrarTrabalhador(codigo, conteudo, TextoTipo(TipoRegistroAtual), i); break;
    }
}

bool TArqFolha::Conferir(bool ok, const TNegocio &objeto, const QString &conteudo)
{
    // Logs the object's own message code, with the raw field as the content.
    if (!ok)
        Registrar(objeto.CodigoMensagem, conteudo);
    return ok;
}

bool TArqFolha::ConferirDigitos(const QString &valor, const QString &legenda)
{
    if (SoDigitos(valor))
        return true;
    // The content is the caption followed by the field without its trailing blanks, for example
    // "Inscrição: 12A".
    Registrar(QStringLiteral("0011"), legenda + SemBrancosFinais(valor));
    return false;
}

bool TArqFolha::ConferirNumero(const QString &valor, const QString &legenda)
{
    // A number the layout zero-fills: blanks would load as 0 (or as "not
    // informed") without anyone having written a zero.
    if (EmBranco(valor)) {
        Registrar(QStringLiteral("0011"), legenda);
        return false;
    }
    // An all-blank value logs 0011 with the caption alone. Otherwise the digit check decides:
    // "012" passes, "12A" logs 0011 with "12A".
    return ConferirDigitos(valor, legenda);
}

bool TArqFolha::ConferirData(const QString &valor, const QString &legenda)
{
    if (EhDataArquivo(valor))
        return true;
    // A value that is not a date logs 0212 with the caption and the value.
    Registrar(QStringLiteral("0212"), legenda + SemBrancosFinais(valor));
    return false;
}

// ---------------------------------------------------------------------------
// Structure

bool TArqFolha::ValidarEstrutura()
{
    // Step 1 covers this pass and ValidarChaves; ValidarCampos closes it.
    if (m_contexto)
        m_contexto->IniciarEtapa(1);
    const int n = int(Linhas.size());
    const auto tipoTexto = [this](int i) { return CampoDe(Linhas.at(i), 1, 2); };
    // n < 4 is tested first, so the reads that follow always fall inside Linhas. A file without
    // header, employer, worker and trailer in these places is refused whole.
    if (n < 4 || tipoTexto(0) != QLatin1String("00") || tipoTexto(1) != QLatin1String("10")
        || tipoTexto(2) != QLatin1String("40") || tipoTexto(n - 1) != QLatin1String("90")) {
        RegistrarEstrutura(QStringLiteral("0385"), {}, 0);
        return false;
    }

    // Before any record 10 or 40 the "latest" one is the first line.
    int ultimaEmpresa = 0;
    int ultimoTrabalhador = 0;
    for (int i = 0; i < n; ++i) {
        if (Cancelado())
            return false;
        const QString &l = Linhas.at(i);
        // Two records glued on one line (or a cut one) would shift every field
        // after the first: the whole file is refused.
        if (l.size() != kTamanhoLinha) {
            // The log content gives the length that was read, and the line is 1-based.
            RegistrarEstrutura(QStringLiteral("0385"), QStringLiteral("Tamanho da linha: %1").arg(l.size()), i + 1);
            return false;
        }
        const int tipo = LerTipoRegistro(l);
        if (tipo < 0) {
            // An unknown type stops the pass at that line with 0113 and the two characters read.
            RegistrarEstrutura(QStringLiteral("0113"), CampoDe(l, 1, 2), i + 1);
            return false;
        }
        // The key fields keep their full width with blanks, so later stages compare them as text
        // exactly as read.
        TRegRegistro &r = Registros[i];
        r.TipoRegistro = TextoTipo(tipo);
        switch (tipo) {
        case 0:
            r.TipoInscricao = CampoDe(l, 55, 1);
            r.Inscricao = CampoDe(l, 56, 14);
            r.RazaoSocial = Texto(l, 70, 30);
            break;
        case 10:
            r.TipoInscricao = CampoDe(l, 3, 1);
            r.Inscricao = CampoDe(l, 4, 14);
            r.RazaoSocial = Texto(l, 54, 40);
            ultimaEmpresa = i;
            break;
        case 40:
        case 43:
        case 44:
        case 45: {
            // A complement line takes its name, birth date and movement code from the latest
            // worker line. Every worker line takes its employer's name from the latest employer
            // line.
            if (tipo == 40)
                ultimoTrabalhador = i;
            const QString &trab = Linhas.at(ultimoTrabalhador);
            r.TipoInscricao = CampoDe(l, 3, 1);
            r.Inscricao = CampoDe(l, 4, 14);
            // Any worker-kind line takes its employer's name from the latest 10 line.
            r.RazaoSocial = Texto(Linhas.at(ultimaEmpresa), 54, 40);
            r.Pis = CampoDe(l, 33, 11);
            r.Categoria = CampoDe(l, 52, 2);
            r.DataAdmissao = CampoDe(l, 44, 8);
            r.DataNascimento = CampoDe(trab, 139, 8);
            r.CodigoMovimentacao = CampoDe(trab, 163, 2);
            r.NomeTrabalhador = Texto(trab, 54, 70);
            break;
        }
        default:
            break;
        }
        // One gauge step per line in this pass and one in the next, two of the five planned per
        // line.
        Avancar();
    }

    // This pass checks the order of record kinds: one header, one trailer on the last line, an
    // employer always followed by a worker, and a worker-kind line followed by another worker-kind
    // line, an employer or the trailer.
    int cabecalhos = 0;
    int trailers = 0;
    for (int i = 0; i < n; ++i) {
        if (Cancelado())
            return false;
        const int tipo = Registros.at(i).TipoRegistro.toInt();
        // The last line has no successor, which reads as -1.
        const int proximo = i + 1 < n ? Registros.at(i + 1).TipoRegistro.toInt() : -1;
        int linhaErro = 0;
        // When the trailer is not on the last line, the short-circuit leaves the trailer counter
        // untouched.
        if (tipo == 90 && (i != n - 1 || ++trailers > 1))
            linhaErro = i + 1;
        else if (tipo == 0 && ++cabecalhos > 1)
            linhaErro = i + 1;
        else if (tipo == 10 && proximo != 40)
            linhaErro = i + 2;
        else if (RegistroTrabalhador(tipo) && proximo != 10 && !RegistroTrabalhador(proximo) && proximo != 90)
            linhaErro = i + 2;
        if (linhaErro > 0) {
            RegistrarEstrutura(QStringLiteral("0135"), {}, linhaErro);
            return false;
        }
        Avancar();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Keys

bool TArqFolha::ValidarChaves()
{
    // Checks the key fields of every line except the trailer against the objects' own rules.
    // Unlike the structure pass it goes on past errors.
    TEstabelecimento &est = m_obj->estabelecimento;
    TTrabalhador &trab = m_obj->trabalhador;
    for (int i = 0; i < int(Linhas.size()); ++i) {
        if (Cancelado())
            return false;
        const TRegRegistro &r = Registros.at(i);
        const int tipo = r.TipoRegistro.toInt();
        if (tipo != 90) {
            IndiceLinha = i;
            TipoRegistroAtual = tipo;
            // Cleared for each line, so no value from the previous line is checked again.
            est.Limpar();
            // The rule check runs only on a value that passed the digit check, so a bad value is
            // logged once, by one of the two.
            if (ConferirDigitos(r.TipoInscricao, QStringLiteral("Tipo de Inscrição: "))) {
                est.TipoInscricao = int(Numero(r.TipoInscricao));
                Conferir(est.ValidarTipoInscricao(), est, r.TipoInscricao);
            }
            if (ConferirDigitos(r.Inscricao, QStringLiteral("Inscrição: "))) {
                est.Inscricao = SemBrancosFinais(r.Inscricao);
                Conferir(est.ValidarInscricao(), est, r.Inscricao);
            }
            if (RegistroTrabalhador(tipo)) {
                if (ConferirDigitos(r.Pis, QStringLiteral("PIS/PASEP: "))) {
                    trab.NU_PIS = SemBrancosFinais(r.Pis);
                    Conferir(trab.ValidarPis(), trab, r.Pis);
                }
                // A blank admission is left to the field checks. A value that is not a date gives
                // 0212, and a date before 1900 gives 0043.
                if (!EstaVazio(r.DataAdmissao)) {
                    if (!EhDataArquivo(r.DataAdmissao)) {
                        Registrar(QStringLiteral("0212"), QStringLiteral("Data de Admissão: ") + r.DataAdmissao);
                    } else {
                        const Date admissao = LerData(r.DataAdmissao, false);
                        if (admissao.isRealDate() && ClassificarData(admissao) == DataAnteriorA1900)
                            Registrar(QStringLiteral("0043"), r.DataAdmissao);
                    }
                }
                // Only the digits are checked here; the category's rules run with the worker line.
                ConferirDigitos(r.Categoria, QStringLiteral("Categoria: "));
            }
        }
        Avancar();
    }
    // True only when nothing has been logged in the run so far, including by this pass.
    return ArquivoValido;
}

// ---------------------------------------------------------------------------
// Fields

bool TArqFolha::ValidarCampos()
{
    if (m_contexto) {
        m_contexto->ConcluirEtapa(1);
        m_contexto->IniciarEtapa(2);
    }
    // Competences are tracked per worker. The table is cleared here and after each 40 line, so
    // duplicates are only looked for among the complements that follow one worker line.
    m_competencias.clear();
    for (int i = 0; i < int(Linhas.size()); ++i) {
        if (Cancelado())
            return false;
        const QString &l = Linhas.at(i);
        const int tipo = Registros.at(i).TipoRegistro.toInt();
        IndiceLinha = i;
        TipoRegistroAtual = tipo;
        // Set true for every line, so the order check and the line's own rules start clean.
        LinhaValida = true;
        // Positions 3-53 of the trailer must hold 51 nines.
        if (tipo == 90 && !TodosNoves(CampoDe(l, 3, 51), 51))
            Registrar(QStringLiteral("0010"), CampoDe(l, 3, 51));
        // An order error leaves the rest of the file unexamined.
        if (!VerificarOrdem(l, tipo))
            break;
        switch (tipo) {
        case 0: ValidarCabecalho(l); break;
        case 10: ValidarEmpregador(l); break;
        case 40:
            ValidarTrabalhador(l);
            // Cleared after the worker line's own checks, so the complements that follow it start
            // with no competence seen.
            m_competencias.clear();
            break;
        case 43:
        case 44:
        case 45: ValidarComplemento(l, tipo); break;
        case 90: ValidarTrailer(l); break;
        default: break;
        }
        Avancar();
    }
    if (m_contexto)
        m_contexto->ConcluirEtapa(2);
    // False when anything has been logged in the run, including by the earlier passes.
    return ArquivoValido;
}

bool TArqFolha::VerificarOrdem(const QString &l, int tipo)
{
    // LinhaValida is borrowed as a flag for the order codes alone. It is saved and reset here,
    // read afterwards, then combined back. The line stays invalid if it already was, and the
    // return reports only whether an order code was logged.
    const bool antes = LinhaValida;
    LinhaValida = true;
    const QString tipoInsc = CampoDe(l, 3, 1);
    const QString inscricao = CampoDe(l, 4, 14);
    if (tipo == 10) {
        // The key reads type and inscription as one number: type 1 with inscription 00000000000123
        // reads 100000000000123. Before the first employer the previous key is empty and reads 0.
        const qint64 chave = Numero(tipoInsc + inscricao);
        const qint64 anterior = Numero(m_empresaAnteriorTipo + m_empresaAnteriorInscricao);
        // A smaller key logs 0232 and an equal one logs 0386. Either way the line becomes the
        // previous employer.
        if (chave < anterior)
            Registrar(QStringLiteral("0232"), {});
        else if (tipoInsc == m_empresaAnteriorTipo && inscricao == m_empresaAnteriorInscricao)
            Registrar(QStringLiteral("0386"), {});
        m_empresaAnteriorTipo = tipoInsc;
        m_empresaAnteriorInscricao = inscricao;
    } else if (tipo == 40) {
        const QString pis = CampoDe(l, 33, 11);
        const QString categoria = CampoDe(l, 52, 2);
        const QString admissao = CampoDe(l, 44, 8);
        // A worker whose employer is not the latest employer line logs 0349.
        if (tipoInsc != m_empresaAnteriorTipo || inscricao != m_empresaAnteriorInscricao) {
            Registrar(QStringLiteral("0349"), {});
        } else if (tipoInsc == m_trabAnteriorTipo && inscricao == m_trabAnteriorInscricao) {
            // Within one employer (type and inscription: a CEI and a CNPJ with the
            // same number are two employers) workers come by PIS, admission, category.
            const qint64 p = Numero(pis), pa = Numero(m_trabAnteriorPis);
            const Date a = LerData(admissao, false), aa = LerData(m_trabAnteriorAdmissao, false);
            // Within one employer, workers are ordered by PIS, then admission, then category. A
            // line that comes before the previous worker logs 0232.
            if (p < pa)
                Registrar(QStringLiteral("0232"), {});
            else if (p == pa && a < aa)
                Registrar(QStringLiteral("0232"), {});
            else if (p == pa && a == aa && Numero(categoria) < Numero(m_trabAnteriorCategoria))
                Registrar(QStringLiteral("0232"), {});
        }
        // 0359 means the five key fields repeat the previous worker. It is logged only when no
        // order code was logged for this line already.
        if (LinhaValida && tipoInsc == m_trabAnteriorTipo && inscricao == m_trabAnteriorInscricao
            && pis == m_trabAnteriorPis && categoria == m_trabAnteriorCategoria && admissao == m_trabAnteriorAdmissao)
            Registrar(QStringLiteral("0359"), {});
        // The line is stored even when an error was logged, so the next line is compared with this
        // one.
        m_trabAnteriorTipo = tipoInsc;
        m_trabAnteriorInscricao = inscricao;
        m_trabAnteriorPis = pis;
        m_trabAnteriorCategoria = categoria;
        m_trabAnteriorAdmissao = admissao;
    } else if (RegistroTrabalhador(tipo)) {
        // A complement must repeat the five key fields of the worker line before it; any
        // difference logs 0349.
        if (tipoInsc != m_trabAnteriorTipo || inscricao != m_trabAnteriorInscricao
            || CampoDe(l, 33, 11) != m_trabAnteriorPis || CampoDe(l, 52, 2) != m_trabAnteriorCategoria
            || CampoDe(l, 44, 8) != m_trabAnteriorAdmissao)
            Registrar(QStringLiteral("0349"), {});
    }
    const bool ordemOk = LinhaValida;
    // The line stays invalid when it was invalid before the order check, whatever the order
    // result.
    LinhaValida = antes && ordemOk;
    return ordemOk;
}

void TArqFolha::LerResponsavel(const QString &l)
{
    TResponsavel &r = m_obj->responsavel;
    // Both ValidarCabecalho and AplicarResponsavel read through here, so the checks and the load
    // see the same values.
    r.Limpar();
    r.TipoInscricao = int(Numero(CampoDe(l, 55, 1)));
    r.Inscricao = Texto(l, 56, 14);
    r.RazaoSocial = Texto(l, 70, 30);
    r.Contato = Texto(l, 100, 20);
    TEndereco &e = r.Endereco();
    e.Logradouro = Texto(l, 120, 50);
    e.Bairro = Texto(l, 170, 20);
    e.Cep = Texto(l, 190, 8);
    e.Localidade = Texto(l, 198, 20);
    e.Uf = Texto(l, 218, 2);
    const QString telefone = CampoDe(l, 220, 12);
    // The 12-character phone field is a 4-character area code followed by an 8-character number.
    // "001133334444" gives "0011" and "33334444".
    r.Ddd = telefone.left(4);
    r.Telefone = SemBrancosFinais(telefone.mid(4, 8));
    r.Email = Texto(l, 232, 60);
    // A value that is not a date becomes DataInvalida, so the checks below can tell an unreadable
    // date from an absent one.
    r.DataPagamentoAbertura = LerDataArquivo(CampoDe(l, 292, 8));
}

void TArqFolha::ValidarCabecalho(const QString &l)
{
    LerResponsavel(l);
    TResponsavel &r = m_obj->responsavel;
    TEndereco &e = r.Endereco();

    const QString remessa = CampoDe(l, 54, 1);
    // The remittance type must be a number equal to 2. Any other number logs 0131.
    if (ConferirNumero(remessa, QStringLiteral("Tipo Remessa: ")) && Numero(remessa) != 2)
        Registrar(QStringLiteral("0131"), remessa);
    Conferir(r.ValidarTipoInscricao(), r, CampoDe(l, 55, 1));
    Conferir(r.ValidarInscricao(), r, CampoDe(l, 56, 14));
    Conferir(r.ValidarRazaoSocial(true), r, CampoDe(l, 70, 30));
    const QString telefone = CampoDe(l, 220, 12);
    // The phone number's rule runs only when all 12 characters are digits. The area code is
    // checked either way.
    if (ConferirNumero(telefone, QStringLiteral("Telefone: ")))
        Conferir(r.ValidarTelefone(), r, telefone.mid(4, 8));
    Conferir(r.ValidarDdd(), r, telefone.left(4));
    Conferir(r.ValidarContato(), r, CampoDe(l, 100, 20));
    Conferir(r.ValidarEmail(), r, CampoDe(l, 232, 60));
    Conferir(e.ValidarLogradouro(), e, CampoDe(l, 120, 50));
    Conferir(e.ValidarBairro(), e, CampoDe(l, 170, 20));
    if (ConferirNumero(CampoDe(l, 190, 8), QStringLiteral("CEP: ")))
        Conferir(e.ValidarCep(), e, CampoDe(l, 190, 8));
    Conferir(e.ValidarLocalidade(), e, CampoDe(l, 198, 20));
    Conferir(e.ValidarUf(), e, CampoDe(l, 218, 2));

    // The pay date must fall in the window of the pro-rata edital (the 10th of its
    // month to the 9th of the next) and be a business day.
    const QString data = CampoDe(l, 292, 8);
    const Date pagamento = LerDataArquivo(data);
    // An unreadable date logs 0063 and an absent one logs 0062. Only a real date goes on to the
    // window and business-day checks.
    if (pagamento.isInvalid()) {
        Registrar(QStringLiteral("0063"), QStringLiteral("Data Recolhimento: ") + data);
    } else if (pagamento.isNull()) {
        Registrar(QStringLiteral("0062"), QStringLiteral("Data Recolhimento: ") + data);
    } else {
        const Janela janela = JanelaDoEdital(m_dataEdital);
        // An edital that yields no window, or a date outside it, logs 0201. A date inside it that
        // is not a business day logs 0397.
        if (!janela.inicio.isRealDate() || pagamento < janela.inicio || janela.fim < pagamento)
            Registrar(QStringLiteral("0201"), data);
        else if (!EhDiaUtil(*Banco(), pagamento))
            Registrar(QStringLiteral("0397"), data);
    }

    // The fillers 3-53 and 300-359 must be blank, and position 360 must hold '*', the same end
    // mark executar trims the file to.
    if (!EmBranco(CampoDe(l, 3, 51)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 3, 51));
    if (!EmBranco(CampoDe(l, 300, 60)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 300, 60));
    if (CampoDe(l, 360, 1) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), CampoDe(l, 360, 1));
}

void TArqFolha::LerEmpresa(const QString &l)
{
    TEmpresa &e = m_obj->empresa;
    // Cleared first, so fields of the previous employer never carry over.
    e.Limpar();
    e.TipoInscricao = int(Numero(CampoDe(l, 3, 1)));
    e.Inscricao = Texto(l, 4, 14);
    e.RazaoSocial = Texto(l, 54, 40);
    TEndereco &end = e.Endereco();
    end.Logradouro = Texto(l, 94, 50);
    end.Bairro = Texto(l, 144, 20);
    end.Cep = Texto(l, 164, 8);
    end.Localidade = Texto(l, 172, 20);
    end.Uf = Texto(l, 192, 2);
    const QString telefone = CampoDe(l, 194, 12);
    e.Ddd = telefone.left(4);
    e.Telefone = SemBrancosFinais(telefone.mid(4, 8));
    e.Cnae = Texto(l, 206, 7);
    e.Simples = qint16(Numero(CampoDe(l, 213, 1)));
    e.Fpas = Texto(l, 214, 3);
}

void TArqFolha::ValidarEmpregador(const QString &l)
{
    // The fields are read before they are checked, because the object's rules examine its own
    // fields. The raw text is passed only as log content.
    LerEmpresa(l);
    TEmpresa &e = m_obj->empresa;
    TEndereco &end = e.Endereco();
    Conferir(e.ValidarTipoInscricao(), e, CampoDe(l, 3, 1));
    Conferir(e.ValidarInscricao(), e, CampoDe(l, 4, 14));
    Conferir(e.ValidarRazaoSocial(true), e, CampoDe(l, 54, 40));
    const QString telefone = CampoDe(l, 194, 12);
    if (ConferirNumero(telefone, QStringLiteral("Telefone: ")))
        Conferir(e.ValidarTelefone(), e, telefone.mid(4, 8));
    // The CNAE, Simples and FPAS rules run only on values that are wholly numeric.
    if (ConferirNumero(CampoDe(l, 206, 7), QStringLiteral("CNAE: ")))
        Conferir(e.ValidarCnae(), e, CampoDe(l, 206, 7));
    if (ConferirNumero(CampoDe(l, 213, 1), QStringLiteral("Simples: ")))
        Conferir(e.ValidarSimples(), e, CampoDe(l, 213, 1));
    if (ConferirNumero(CampoDe(l, 214, 3), QStringLiteral("FPAS: ")))
        Conferir(e.ValidarFpas(), e, CampoDe(l, 214, 3));
    Conferir(e.ValidarDdd(), e, telefone.left(4));
    Conferir(end.ValidarLogradouro(), end, CampoDe(l, 94, 50));
    Conferir(end.ValidarBairro(), end, CampoDe(l, 144, 20));
    if (ConferirNumero(CampoDe(l, 164, 8), QStringLiteral("CEP: ")))
        Conferir(end.ValidarCep(), end, CampoDe(l, 164, 8));
    Conferir(end.ValidarLocalidade(), end, CampoDe(l, 172, 20));
    Conferir(end.ValidarUf(), end, CampoDe(l, 192, 2));
    // The filler 217-359 must be blank. The unused 18-53 must be all zeros, or 0013 is logged.
    if (!EmBranco(CampoDe(l, 217, 143)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 217, 143));
    if (!TodosZerosCampo(CampoDe(l, 18, 36)))
        Registrar(QStringLiteral("0013"), CampoDe(l, 18, 36));
    if (CampoDe(l, 360, 1) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), CampoDe(l, 360, 1));
}

void TArqFolha::LerTrabalhador(const QString &l)
{
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    TRescisao &r = m_obj->rescisao;
    // Fills the worker, its link and its rescission from one 40 line. The rescission's key is
    // copied from the link, so both describe the same link.
    t.Limpar();  // also empties the link

    t.NU_PIS = Texto(l, 33, 11);
    t.NO_EMPREGADO = Texto(l, 54, 70);
    t.NU_CTPS = Texto(l, 124, 7);
    t.NU_SERIE_CTPS = Texto(l, 131, 5);
    t.IC_SEXO = qint16(Numero(CampoDe(l, 136, 1)));
    t.NU_GRAU_INSTRUCAO = Texto(l, 137, 2);
    t.DT_NASCIMENTO = LerDataArquivo(CampoDe(l, 139, 8));
    t.NU_INSCRICAO_CPF = NumeroOpcional(CampoDe(l, 275, 11));

    v.NU_TIPO_INSO_EMPRA = qint16(Numero(CampoDe(l, 3, 1)));
    v.NU_INSCRICAO = Numero(CampoDe(l, 4, 14));
    v.NU_PIS = Numero(CampoDe(l, 33, 11));
    const QString categoria = CampoDe(l, 52, 2);
    // A blank category reads 0 and digits read their value. Anything else reads -1, so a category
    // that is not numeric stays apart from an absent one.
    v.NU_CATEGORIA = EstaVazio(categoria) ? 0 : (SoDigitos(categoria) ? qint16(Numero(categoria)) : qint16(-1));
    v.DT_ADMISSAO_VINCULO = LerDataArquivo(CampoDe(l, 44, 8));
    v.NU_TIPO_INSO_TMDR = qint16(Numero(CampoDe(l, 18, 1)));
    v.NU_INSCRICAO_TMDR = Numero(CampoDe(l, 19, 14));
    v.QT_HORAS_TRBS_SMNA = int(Numero(CampoDe(l, 147, 2)));
    v.CO_CBO = Texto(l, 149, 6).toUpper();
    v.DT_OPCAO = LerDataArquivo(CampoDe(l, 155, 8));
    v.CO_MOVIMENTACAO = Texto(l, 163, 2).toUpper();
    v.DT_MOVIMENTACAO_VINCULO = LerDataArquivo(CampoDe(l, 165, 8));
    v.CO_SAQUE = Texto(l, 173, 3);
    v.IC_AVISO_PREVIO = qint16(Numero(CampoDe(l, 176, 1)));
    v.DT_INICIO_AVISO_PRVO = LerDataArquivo(CampoDe(l, 177, 8));
    v.IC_REPOSICAO_VAGAS = Texto(l, 185, 1);
    v.NU_BANCO_CONTA = NumeroOpcional(CampoDe(l, 286, 3));
    v.NU_AGENCIA_CONTA = NumeroOpcional(CampoDe(l, 289, 4));
    v.NU_CONTA_BANCARIA = NumeroOpcional(CampoDe(l, 293, 13));
    // A link read from the file starts in state 0. AplicarTrabalhador sets the state again for a
    // stored link.
    v.IC_ESTADO_MOVIMENTO = 0;

    r.Limpar();
    r.NU_TIPO_INSO_EMPRA = v.NU_TIPO_INSO_EMPRA;
    r.NU_INSCRICAO = v.NU_INSCRICAO;
    r.NU_PIS = v.NU_PIS;
    r.NU_CATEGORIA = v.NU_CATEGORIA;
    r.DT_ADMISSAO_VINCULO = v.DT_ADMISSAO_VINCULO;
    r.DT_DISSIDIO = LerDataArquivo(CampoDe(l, 186, 8));
    // Amounts are in centavos: "000000000012345" gives 123.45.
    r.VR_DISSIDIO = Money::fromCentavos(Numero(CampoDe(l, 194, 15)));
    r.VR_REMUNERACAO_ANTERIOR_RSCSO = Money::fromCentavos(Numero(CampoDe(l, 209, 15)));
    r.VR_REMUNERACAO_RESCISAO = Money::fromCentavos(Numero(CampoDe(l, 224, 15)));
    r.VR_AVISO_PREVIO = Money::fromCentavos(Numero(CampoDe(l, 239, 15)));
    r.IC_TIPO_PNSO_ALMNA = Texto(l, 254, 1).toUpper();
    // Percentages come in hundredths of a percent, values in centavos: both are
    // a number divided by 100.
    if (r.IC_TIPO_PNSO_ALMNA == QLatin1String("P"))
        r.VR_PENSAO_ALMNA = Money::fromCentavos(Numero(CampoDe(l, 255, 5)));
    else if (r.IC_TIPO_PNSO_ALMNA == QLatin1String("V"))
        r.VR_PENSAO_ALMNA = Money::fromCentavos(Numero(CampoDe(l, 260, 15)));
    r.VR_SALDO_RESCISORIO = Money::fromCentavos(Numero(CampoDe(l, 306, 15)));
    // The origin is E when the file brings a positive balance and N otherwise. AplicarTrabalhador
    // recomputes the balance only for N.
    r.IC_ORIGEM_SALDO_RESCISORIO = r.VR_SALDO_RESCISORIO > Money() ? QStringLiteral("E") : QStringLiteral("N");
}

void TArqFolha::ValidarTrabalhador(const QString &l)
{
    LerTrabalhador(l);
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    TRescisao &r = m_obj->rescisao;
    TEstabelecimento &est = m_obj->estabelecimento;

    est.Limpar();
    // The establishment takes the link's numeric type and the inscription as text for its two
    // rules.
    est.TipoInscricao = v.NU_TIPO_INSO_EMPRA;
    est.Inscricao = Texto(l, 4, 14);
    Conferir(est.ValidarTipoInscricao(), est, CampoDe(l, 3, 1));
    Conferir(est.ValidarInscricao(), est, CampoDe(l, 4, 14));

    const QString tipoTomador = CampoDe(l, 18, 1);
    if (ConferirNumero(tipoTomador, QStringLiteral("Tipo Inscrição Tomador: ")))
        Conferir(v.ValidarTipoInscricaoTomador(), v, tipoTomador);
    const QString inscricaoTomador = CampoDe(l, 19, 14);
    if (ConferirNumero(inscricaoTomador, QStringLiteral("Inscrição Tomador: ")))
        Conferir(v.ValidarInscricaoTomador(), v, inscricaoTomador);

    // Only the type-40 lines of the same PIS matter to the admission check: hand it
    // those, not the whole file, for every worker.
    const qint64 pisChave = v.NU_PIS > 0 ? v.NU_PIS : ConverterInteiro64(t.NU_PIS).value_or(0);
    // An empty list for a PIS with no type-40 register. It is static so the reference handed to
    // the check stays valid.
    static const TArrRegRegistro kNenhum;
    const auto it = m_admissoesPorPis.constFind(pisChave);
    const TArrRegRegistro &mesmoPis = it != m_admissoesPorPis.cend() ? *it : kNenhum;
    // The admission check picks its own code. The content is the birth date for 0443 and the
    // admission date otherwise.
    if (!v.ValidarDataAdmissao(true, &mesmoPis))
        Registrar(v.CodigoMensagem,
                  v.CodigoMensagem == QLatin1String("0443") ? CampoDe(l, 139, 8) : CampoDe(l, 44, 8));

    // Each of these rules reads the fields that LerTrabalhador filled; the raw field is used only
    // as log content.
    Conferir(v.ValidarCategoria(false), v, CampoDe(l, 52, 2));
    Conferir(t.ValidarNome(), t, CampoDe(l, 54, 70));
    if (ConferirNumero(CampoDe(l, 275, 11), QStringLiteral("CPF: ")))
        Conferir(t.ValidarCpf(), t, CampoDe(l, 275, 11));
    // The work card is kept as text and zeros fail its rules (all digits equal):
    // blanks are how a category without one (a director) says so; the rules
    // decide whether the category needs it.
    if (ConferirDigitos(CampoDe(l, 124, 7), QStringLiteral("Número CTPS: ")))
        Conferir(t.ValidarNumeroCtps(false), t, CampoDe(l, 124, 7));
    if (ConferirDigitos(CampoDe(l, 131, 5), QStringLiteral("Serie CTPS: ")))
        Conferir(t.ValidarSerieCtps(false), t, CampoDe(l, 131, 5));
    if (ConferirNumero(CampoDe(l, 136, 1), QStringLiteral("Sexo: ")))
        Conferir(t.ValidarSexo(), t, CampoDe(l, 136, 1));
    if (ConferirNumero(CampoDe(l, 137, 2), QStringLiteral("Grau Instrução: ")))
        Conferir(t.ValidarGrauInstrucao(), t, CampoDe(l, 137, 2));
    if (ConferirData(CampoDe(l, 139, 8), QStringLiteral("Data Nascimento: ")))
        Conferir(t.ValidarDataNascimento(), t, CampoDe(l, 139, 8));
    Conferir(v.ValidarCbo(), v, CampoDe(l, 149, 6));
    if (ConferirNumero(CampoDe(l, 147, 2), QStringLiteral("Horas Trabalhadas: ")))
        Conferir(v.ValidarHorasSemanais(), v, CampoDe(l, 147, 2));
    Conferir(v.ValidarReposicaoVaga(), v, CampoDe(l, 185, 1));
    Conferir(v.ValidarCodigoSaque(), v, CampoDe(l, 173, 3));

    // Bank, agency, account: a failed bank skips the other two, a failed agency the account.
    const QString banco = CampoDe(l, 286, 3), agencia = CampoDe(l, 289, 4), conta = CampoDe(l, 293, 13);
    bool seguir = true;
    // Registrar is used here instead of Conferir so that a failure can also clear seguir.
    if (ConferirNumero(banco, QStringLiteral("Banco: ")) && !v.ValidarBanco()) {
        Registrar(v.CodigoMensagem, banco);
        seguir = false;
    }
    if (seguir && ConferirNumero(agencia, QStringLiteral("Agência: ")) && !v.ValidarAgencia()) {
        Registrar(v.CodigoMensagem, agencia);
        seguir = false;
    }
    if (seguir && ConferirNumero(conta, QStringLiteral("Conta Corrente: ")))
        Conferir(v.ValidarConta(), v, conta);

    if (ConferirData(CampoDe(l, 155, 8), QStringLiteral("Data Opção: ")))
        Conferir(v.ValidarDataOpcao(), v, CampoDe(l, 155, 8));
    Conferir(v.ValidarCodigoMovimentacao(), v, CampoDe(l, 163, 2));
    if (ConferirData(CampoDe(l, 165, 8), QStringLiteral("Data Movimento: ")))
        Conferir(v.ValidarDataMovimentacao(), v, CampoDe(l, 165, 8));

    const QString aviso = CampoDe(l, 176, 1);
    // The notice start date is checked only when the notice type passed both the number check and
    // its rule.
    if (ConferirNumero(aviso, QStringLiteral("Aviso: ")) && Conferir(v.ValidarTipoAvisoPrevio(), v, aviso)) {
        if (ConferirData(CampoDe(l, 177, 8), QStringLiteral("Data Aviso: ")))
            Conferir(v.ValidarDataInicioAviso(), v, CampoDe(l, 177, 8));
    }

    const QString dataDissidio = CampoDe(l, 186, 8);
    // The agreement value is checked only when the agreement date passed both the date check and
    // its rule.
    if (ConferirData(dataDissidio, QStringLiteral("Data Dissídio: "))
        && Conferir(r.ValidarDataDissidio(), r, dataDissidio)) {
        if (ConferirNumero(CampoDe(l, 194, 15), QStringLiteral("Valor Dissídio: ")))
            Conferir(r.ValidarValorDissidio(), r, CampoDe(l, 194, 15));
    }

    const QString anterior = CampoDe(l, 209, 15);
    if (ConferirNumero(anterior, QStringLiteral("Valor Remuneração do Mês Anterior a Rescisão: "))) {
        // The movement rule for I5 and I6 runs whenever the previous-month amount is numeric. Its
        // content adds the link's complement message.
        if (!v.ValidarMovimentacaoI5I6())
            Registrar(v.CodigoMensagem,
                      QStringLiteral("Informações Rescisão - Reforma Trabalhista: ") + v.ComplementoMensagem);
        Conferir(r.ValidarRemuneracaoAnterior(), r, anterior);
    }
    const QString rescisao = CampoDe(l, 224, 15);
    if (ConferirNumero(rescisao, QStringLiteral("Valor Remuneração do Mês da Rescisão: ")))
        Conferir(r.ValidarRemuneracaoRescisao(), r, rescisao);
    const QString avisoIndenizado = CampoDe(l, 239, 15);
    if (ConferirNumero(avisoIndenizado, QStringLiteral("Valor Aviso Indenizado: "))) {
        Conferir(r.ValidarAvisoPrevioIndenizado(), r, avisoIndenizado);
        // Logged with the movement code as the content.
        Conferir(r.ValidarValoresI3(true), r, CampoDe(l, 163, 2));
    }

    Conferir(r.ValidarTipoPensao(), r, CampoDe(l, 254, 1));
    // Type P with a value beside it logs 0334, and type V with a percentage beside it logs 0335. N
    // refuses both. Otherwise each field goes to its own rule. For example, P with 5000 and a zero
    // value runs both rules.
    const QString indicador = Texto(l, 254, 1).toUpper();
    const QString percentual = CampoDe(l, 255, 5), valor = CampoDe(l, 260, 15);
    if (ConferirNumero(percentual, QStringLiteral("Valor Percentual da Pensão: "))) {
        if ((indicador == QLatin1String("P") || indicador == QLatin1String("N")) && Numero(valor) > 0)
            Registrar(QStringLiteral("0334"), valor);
        else
            Conferir(r.ValidarPensaoPercentualArquivo(), r, percentual);
    }
    if (ConferirNumero(valor, QStringLiteral("Valor da Pensão: "))) {
        if ((indicador == QLatin1String("V") || indicador == QLatin1String("N")) && Numero(percentual) > 0)
            Registrar(QStringLiteral("0335"), percentual);
        else
            Conferir(r.ValidarPensaoValorArquivo(), r, valor);
    }
    // The company's balance is only required to be numeric.
    ConferirNumero(CampoDe(l, 306, 15), QStringLiteral("Valor de Saldo Informado pela Empresa: "));
    // The filler 321-359 must be blank.
    if (!EmBranco(CampoDe(l, 321, 39)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 321, 39));
    if (CampoDe(l, 360, 1) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), CampoDe(l, 360, 1));
}

void TArqFolha::LerComplemento(const QString &l, int tipo)
{
    TComplementoSaldo &k = m_obj->complemento;
    // Only the key and the kind are set here. The callers set the competence pairs one at a time.
    k.Limpar();
    k.NU_TIPO_INSO_EMPRA = qint16(Numero(CampoDe(l, 3, 1)));
    k.NU_INSCRICAO = Numero(CampoDe(l, 4, 14));
    k.NU_PIS = Numero(CampoDe(l, 33, 11));
    k.NU_CATEGORIA = qint16(Numero(CampoDe(l, 52, 2)));
    k.DT_ADMISSAO_VINCULO = LerDataArquivo(CampoDe(l, 44, 8));
    k.NU_COMPLEMENTO = QString::number(tipo - 42);  // 43, 44, 45 -> 1, 2, 3
    k.DataEdital = m_dataEdital;
}

namespace {
// Pair k (1-14) starts at 54 + 21(k-1). Pair 1 is 54-59 and 60-74, and pair 14 is 327-332 and
// 333-347.
QString Competencia(const QString &l, int k) { return CampoDe(l, 54 + 21 * (k - 1), 6); }
QString ValorCompetencia(const QString &l, int k) { return CampoDe(l, 60 + 21 * (k - 1), 15); }
// A pair is empty when its competence and its amount each read as 0 (never the
// two fields read together: 21 digits do not fit any integer).
bool ParVazio(const QString &l, int k) { return Numero(Competencia(l, k)) == 0 && Numero(ValorCompetencia(l, k)) == 0; }
// A pair is filled only when both parts are above zero, so a pair with one part zero is neither
// filled nor empty.
bool ParPreenchido(const QString &l, int k) { return Numero(Competencia(l, k)) > 0 && Numero(ValorCompetencia(l, k)) > 0; }
// Blank (an unused pair) or six digits: what the load can store or skip unchanged.
bool CompetenciaArmazenavel(const QString &competencia)
{
    if (EmBranco(competencia))
        return true;
    if (competencia.size() != 6)
        return false;
    for (QChar c : competencia)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

void TArqFolha::ValidarComplemento(const QString &l, int tipo)
{
    LerComplemento(l, tipo);
    TComplementoSaldo &k = m_obj->complemento;
    // When complements are not allowed for this link, that one code is logged and nothing else on
    // the line is checked.
    if (!k.ValidarPermissao()) {
        Registrar(k.CodigoMensagem, {});
        return;
    }
    // The tomador type and inscription must be zeros on a complement.
    if (CampoDe(l, 18, 1) != QLatin1String("0"))
        Registrar(QStringLiteral("0013"), CampoDe(l, 18, 1));
    if (!TodosZerosCampo(CampoDe(l, 19, 14)))
        Registrar(QStringLiteral("0013"), CampoDe(l, 19, 14));

    // When all 14 pairs are empty, a single 0360 is logged.
    bool todosVazios = true;
    for (int p = 1; p <= kPares; ++p)
        todosVazios = todosVazios && ParVazio(l, p);
    if (todosVazios) {
        // Workers with an agreement date were refused above: the date is the empty
        // one, which the report prints as zeros.
        const TRescisao &r = m_obj->rescisao;
        const Date dissidio = r.DissidioInformado() ? r.DT_DISSIDIO : Date(0);
        Registrar(QStringLiteral("0360"), FormatarData(QStringLiteral("dd/mm/yyyy"), dissidio));
    }
    // A filled pair after an empty one logs 0361 with the filled pair's 21 characters. Example:
    // pair 1 empty and pair 2 filled.
    for (int p = 2; p <= kPares; ++p)
        if (ParPreenchido(l, p) && ParVazio(l, p - 1))
            Registrar(QStringLiteral("0361"), Competencia(l, p) + ValorCompetencia(l, p));

    const QString tipoTexto = TextoTipo(tipo);
    for (int p = 1; p <= kPares; ++p) {
        const QString competencia = Competencia(l, p);
        const QString valor = ValorCompetencia(l, p);
        const QString ano = competencia.left(4), mes = competencia.mid(4, 2);
        // An empty competence (zeros, or blanks) is never a duplicate.
        if (!(SoDigitos(competencia) && Numero(competencia) == 0)) {
            // The key is the record kind plus year and month, so the same competence may appear
            // once in each of 43, 44 and 45.
            const QString chave = tipoTexto + ano + mes;
            if (m_competencias.contains(chave))
                Registrar(QStringLiteral("0292"), competencia);
            else
                m_competencias.insert(chave, true);
        }
        // The object carries each pair's values while its rules run, so the rules see one pair at
        // a time.
        k.AA_COMPETENCIA = ano;
        k.MM_COMPETENCIA = mes;
        k.VR_REMUNERACAO = Money::fromCentavos(Numero(valor));
        // The load stores six digits or nothing: any other competence ("-1", a
        // blank month) is refused here rather than skipped there with its amount.
        const bool armazenavel = CompetenciaArmazenavel(competencia);
        // 0034 carries month then year, the form the other competence codes also use.
        if (!armazenavel)
            Registrar(QStringLiteral("0034"), mes + ano);
        else
            Conferir(k.ValidarCompetencia(true), k, mes + ano);
        // A pair left wholly blank is an unused one (pairs are filled from the
        // first): nothing to load. A blank amount beside a competence is refused.
        const bool parNaoUsado = EmBranco(competencia) && EmBranco(valor);
        const QString legenda = QStringLiteral("Valor da Competência: ");
        // An unused pair needs only the digit check; a used one needs the number check, which also
        // refuses a blank amount. ValidarValores runs only for a competence that can be stored.
        if ((parNaoUsado ? ConferirDigitos(valor, legenda) : ConferirNumero(valor, legenda)) && armazenavel)
            Conferir(k.ValidarValores(), k, mes + ano);
    }
    // The filler 348-359 must be blank, and position 360 must hold '*'.
    if (!EmBranco(CampoDe(l, 348, 12)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 348, 12));
    if (CampoDe(l, 360, 1) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), CampoDe(l, 360, 1));
}

void TArqFolha::ValidarTrailer(const QString &l)
{
    // Both trailer fillers, 54-308 and 309-359, must be blank.
    if (!EmBranco(CampoDe(l, 54, 255)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 54, 255));
    if (!EmBranco(CampoDe(l, 309, 51)))
        Registrar(QStringLiteral("0009"), CampoDe(l, 309, 51));
    if (CampoDe(l, 360, 1) != QLatin1String("*"))
        Registrar(QStringLiteral("0211"), CampoDe(l, 360, 1));
}

// ---------------------------------------------------------------------------
// Load

bool TArqFolha::Carregar()
{
    if (m_contexto)
        m_contexto->IniciarEtapa(3);
    TDBUtils &banco = *Banco();
    // An open transaction is used as it is. Either way this function ends it, with a commit or a
    // rollback.
    if (!banco.EmTransacao())
        banco.IniciarTransacao();
    // The rollback runs only inside a transaction and swallows its own error, so a lost connection
    // cannot replace the failure report with an exception.
    const auto desfazer = [&banco] {
        if (banco.EmTransacao()) {
            try {
                banco.Rollback();
            } catch (const std::exception &) {
                // the connection is gone; nothing was committed
            }
        }
    };

    // The workers already stored, read once: a new link then needs no query to
    // know whether its worker is to be inserted or updated.
    try {
        m_obj->referencias.CarregarTrabalhadores();
    } catch (const std::exception &) {
        desfazer();
        // A failure to read the stored workers is logged on the header line with 0250.
        RegistrarCabecalho(QStringLiteral("0250"), {}, 0);
        return false;
    }

    // The distinct PIS of the loaded links, so a worker with two links counts once in the summary.
    QSet<qint64> pisCarregados;
    int linhaFalha = -1;
    QString codigoFalha;
    QString competenciaFalha;
    const int n = int(Linhas.size());
    for (int i = 0; i < n; ++i) {
        if (Cancelado()) {
            desfazer();
            return false;
        }
        IndiceLinha = i;
        TipoRegistroAtual = Registros.at(i).TipoRegistro.toInt();
        // NovoNo is reset for each line. The Aplicar functions set it when the line adds an entry
        // to the tree.
        NovoNo = false;
        bool aplicada = false;
        try {
            // competenciaFalha is filled only by a failing complement, for the 0372 report below.
            aplicada = AplicarLinha(Linhas.at(i), TipoRegistroAtual, competenciaFalha);
        } catch (const std::exception &) {
            aplicada = false;
            // A code set before the exception is kept, and 0144 is used only when none was set.
            if (CodigoMensagem.isEmpty())
                CodigoMensagem = QStringLiteral("0144");
        }
        // The first failing line stops the load. Everything written so far is rolled back below.
        if (!aplicada) {
            linhaFalha = i;
            codigoFalha = CodigoMensagem;
            break;
        }
        if (TipoRegistroAtual == 40)
            pisCarregados.insert(m_obj->vinculo().NU_PIS);
        Avancar();
    }

    if (linhaFalha < 0) {
        try {
            // The link totals run once over the whole load. A failure there is reported at the
            // last line.
            if (!m_obj->complemento.TotalizarVinculos(-1, 0, DataNula, -1, -1)) {
                linhaFalha = n - 1;
                codigoFalha = m_obj->complemento.CodigoMensagem;
            } else if (m_contexto && !m_contexto->EntrarFaseFinal()) {
                // Cancelled at the last moment: nothing is kept.
                desfazer();
                return false;
            } else {
                // The worker count and the end of step 3 are recorded only after the commit has
                // succeeded.
                banco.Commit();
                m_resumo.Trabalhadores = int(pisCarregados.size());
                if (m_contexto)
                    m_contexto->ConcluirEtapa(3);
                return true;
            }
        } catch (const std::exception &) {
            linhaFalha = n - 1;
            codigoFalha = QStringLiteral("0144");
        }
    }

    desfazer();
    // Only 0372 is reported as itself, with the failing competence as content. Every other load
    // failure becomes 0250 at the failing line.
    if (codigoFalha == QLatin1String("0372"))
        RegistrarCabecalho(QStringLiteral("0372"), competenciaFalha, linhaFalha);
    else
        RegistrarCabecalho(QStringLiteral("0250"), {}, linhaFalha);
    return false;
}

bool TArqFolha::AplicarLinha(const QString &l, int tipo, QString &competenciaFalha)
{
    // Cleared so that a code left by the previous line cannot be taken for this line's failure.
    CodigoMensagem.clear();
    switch (tipo) {
    case 0: return AplicarResponsavel(l);
    case 10: return AplicarEmpresa(l);
    case 40: return AplicarTrabalhador(l);
    case 43:
    case 44:
    case 45: return AplicarComplemento(l, tipo, competenciaFalha);
    // The trailer writes nothing.
    default: return true;
    }
}

bool TArqFolha::AplicarResponsavel(const QString &l)
{
    LerResponsavel(l);
    TResponsavel &r = m_obj->responsavel;
    ArvoreImportacao *arvore = m_arvore;
    // Salvar gets the tree's root and a callback, so a root change made by the save reaches the
    // tree at once. The opening is recorded only after the save succeeded.
    const bool ok = r.Salvar(arvore->Raiz(), [arvore](const TRaizArvore &raiz) { arvore->AlterarRaiz(raiz); })
                    && r.GravarAbertura();
    if (!ok) {
        CodigoMensagem = r.CodigoMensagem;
        return false;
    }
    // A header counts as a new tree entry only when the tree was empty, as EntradasNovas counted
    // it.
    if (arvore->Quantidade() == 0)
        NovoNo = true;
    m_resumo.DataRecolhimento = r.DataPagamentoAbertura;
    return true;
}

bool TArqFolha::AplicarEmpresa(const QString &l)
{
    LerEmpresa(l);
    TEmpresa &e = m_obj->empresa;
    const qint64 inscricao = Numero(CampoDe(l, 4, 14));
    ++m_resumo.Empregadores;
    // A stored employer is updated and a new one is inserted.
    if (m_arvore->LocalizarEmpresa(e.TipoInscricao, inscricao)) {
        if (!e.Alterar()) {
            CodigoMensagem = e.CodigoMensagem;
            return false;
        }
        // The responsible party is also this employer: its row becomes "A".
        const TRegRegistro &r0 = RegistroDaLinha(Registros, 0);
        // When the header's party is this employer, its "R" row becomes "A". The tree's Carregar
        // then counts it as an employer as well as the root.
        if (Numero(r0.TipoInscricao) == e.TipoInscricao && Numero(r0.Inscricao) == inscricao)
            Banco()->Executar(
                QStringLiteral("UPDATE SFGTBG02_EMPRESA SET IC_ESTADO_EMPRESA = 'A' WHERE IC_ESTADO_EMPRESA = 'R'"));
        return true;
    }
    if (!e.Incluir()) {
        CodigoMensagem = e.CodigoMensagem;
        return false;
    }
    NovoNo = true;
    ++m_resumo.EmpregadoresNovos;
    return true;
}

bool TArqFolha::AplicarTrabalhador(const QString &l)
{
    LerTrabalhador(l);
    TTrabalhador &t = m_obj->trabalhador;
    TVinculo &v = m_obj->vinculo();
    const ChaveVinculo chave = v.Chave();
    ++m_resumo.Vinculos;

    // -1 means the link is not stored; any other value is its stored state.
    const int estado = m_arvore->EstadoVinculo(chave);
    if (estado < 0) {
        // Whether the link and its worker exist is known here (the tree, the stored
        // workers and those loaded so far): the insert is spared its two lookups.
        TReferenciasCadastro &referencias = m_obj->referencias;
        // The link is known to be absent. The worker exists when it was stored before the run or
        // inserted by an earlier line, which AnotarTrabalhador records.
        const Existencia trabalhador =
            referencias.TrabalhadorGravado(chave.Pis) ? Existencia::Existe : Existencia::NaoExiste;
        if (!t.Incluir(Existencia::NaoExiste, trabalhador)) {
            CodigoMensagem = t.CodigoMensagem;
            return false;
        }
        referencias.AnotarTrabalhador(chave.Pis);
        NovoNo = true;
        ++m_resumo.VinculosNovos;
        return true;
    }

    // A closed link taken up again by the payroll is available once more, without
    // the values computed for the rescission it was sent with (as a withdrawal
    // leaves it; cleared while the stored state still says closed); a marked or
    // processed one keeps its state.
    if (estado == 2) {
        TRescisao &calculo = m_obj->rescisao;  // only its code changes
        if (!calculo.LimparCalculo(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao)) {
            CodigoMensagem = calculo.CodigoMensagem;
            return false;
        }
    }
    // State 2 is stored as 0, and any other stored state is kept.
    v.IC_ESTADO_MOVIMENTO = qint16(estado == 2 ? 0 : estado);
    if (!t.Alterar(false)) {
        CodigoMensagem = t.CodigoMensagem;
        return false;
    }

    // The link's pending registration change and its earlier complements are deleted, so the
    // file's complement lines replace them.
    TAlteracaoCadastral &alteracao = m_obj->alteracao;
    alteracao.Limpar();
    alteracao.NU_TIPO_INSO_EMPRA = QString::number(chave.TipoInscricao);
    alteracao.NU_INSCRICAO = QString::number(chave.Inscricao);
    alteracao.NU_PIS = QString::number(chave.Pis);
    alteracao.NU_CATEGORIA = QString::number(chave.Categoria);
    alteracao.DT_ADMISSAO_VINCULO = chave.Admissao;
    if (!alteracao.Excluir(false)) {
        CodigoMensagem = QStringLiteral("0144");
        return false;
    }

    TComplementoSaldo &complemento = m_obj->complemento;
    complemento.Limpar();
    complemento.NU_TIPO_INSO_EMPRA = qint16(chave.TipoInscricao);
    complemento.NU_INSCRICAO = chave.Inscricao;
    complemento.NU_PIS = chave.Pis;
    complemento.NU_CATEGORIA = qint16(chave.Categoria);
    complemento.DT_ADMISSAO_VINCULO = chave.Admissao;
    complemento.Excluir(true, false);

    // The bank's balances of a link closed or processed before this import are
    // what its rescission was sent with: they stay.
    if (estado != 2 && estado != 3) {
        TContaSaldoTrabalhador &conta = m_obj->conta;
        conta.DefinirChave(chave);
        if (!conta.ExcluirSaldos(false, false, true)) {
            CodigoMensagem = QStringLiteral("0144");
            return false;
        }
    }
    // With no balance from the file (origin N), the rescission balance is recomputed for the link.
    if (m_obj->rescisao.IC_ORIGEM_SALDO_RESCISORIO == QLatin1String("N"))
        t.AtualizarSaldoRescisorio(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao);
    return true;
}

bool TArqFolha::AplicarComplemento(const QString &l, int tipo, QString &competenciaFalha)
{
    LerComplemento(l, tipo);
    TComplementoSaldo &k = m_obj->complemento;
    for (int p = 1; p <= kPares; ++p) {
        const QString competencia = Competencia(l, p);
        // Only pairs whose competence reads above zero are inserted. A blank or zero competence is
        // an unused pair.
        if (Numero(competencia) <= 0)
            continue;
        k.AA_COMPETENCIA = competencia.left(4);
        k.MM_COMPETENCIA = competencia.mid(4, 2);
        k.VR_REMUNERACAO = Money::fromCentavos(Numero(ValorCompetencia(l, p)));
        if (!k.Incluir()) {
            CodigoMensagem = k.CodigoMensagem;
            // Month then year, the form the 0372 report shows.
            competenciaFalha = k.MM_COMPETENCIA + k.AA_COMPETENCIA;
            return false;
        }
        // A competence stored without the edital's index is still loaded. It adds a warning line
        // to the summary instead of failing.
        if (k.SemIndice) {
            const TRegRegistro &r = RegistroDaLinha(Registros, IndiceLinha);
            m_resumo.Avisos << QStringLiteral("Linha %1, trabalhador %2 (PIS %3), registro %4: competência %5/%6 "
                                              "gravada sem juros e atualização monetária, pois falta o índice "
                                              "simplificado do edital %7.")
                                   .arg(IndiceLinha + 1)
                                   .arg(r.NomeTrabalhador, SemBrancosFinais(r.Pis), TextoTipo(tipo),
                                        k.MM_COMPETENCIA, k.AA_COMPETENCIA,
                                        FormatarData(QStringLiteral("mm/yyyy"), m_dataEdital));
        }
        ++m_resumo.LinhasComplemento;
    }
    return true;
}

} // namespace tolv
