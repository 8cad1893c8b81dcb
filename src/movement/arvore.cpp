/*
 * Keeps the movement tree as one flat vector in depth-first order: the root, then each employer
 * followed by its links, each link followed by its pending change entries. Carregar builds the
 * vector from one UNION query sorted in memory. Lookups by id, link key and employer key go
 * through hash indices that are built lazily and dropped on any change of shape or key. Marking
 * and unmarking write IC_ESTADO_MOVIMENTO, mirror it in the entry and then update the employer's
 * summary; mass marking loads a group of employers with a few queries. Observers hear of each
 * inserted, changed or removed entry and of full reloads.
 */
#include "arvore.h"

#include "calculation/datas_indices.h"
#include "core/configuracao.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/sql_literais.h"
#include "core/inconsistencia.h"
#include "core/jobs/tarefa.h"
#include "core/tipo_arquivo.h"
#include "core/validadores.h"
#include "registration/regras_cadastro.h"
#include "registration/empresa.h"
#include "registration/rescisao.h"
#include "registration/trabalhador.h"
#include "registration/vinculo.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tolv {

namespace {

// The process-wide tree. The destructor clears it only while it still points at that tree.
std::atomic<TArvore *> g_instancia{nullptr};

const QString kArvoreVazia = QStringLiteral("Árvore vazia.");

struct ChaveEmpresa {
    int tipo = 0;
    qint64 inscricao = 0;
    bool operator==(const ChaveEmpresa &) const = default;
};

struct HashEmpresa {
    size_t operator()(const ChaveEmpresa &c) const noexcept
    {
        // Only equality decides a match, so a collision here costs time, never correctness.
        return std::hash<qint64>()(c.inscricao) ^ (size_t(c.tipo) << 1);
    }
};

// Compares the employer part of the key only, so a link, its changes and its employer all compare
// equal.
bool MesmaEmpresa(const TRecArvore &a, const TRecArvore &b)
{
    return a.TipoInscricao == b.TipoInscricao && a.Inscricao == b.Inscricao;
}

// The list is taken as the range from its smallest to its largest state, not as a set. {1, 3} also
// accepts 2, and an empty list accepts nothing.
bool NaFaixa(int estado, const QList<int> &estados)
{
    if (estados.isEmpty())
        return false;
    const auto [menor, maior] = std::minmax_element(estados.begin(), estados.end());
    return estado >= *menor && estado <= *maior;
}

using LinhasPorChave = std::unordered_map<ChaveVinculo, int, HashChaveVinculo>;

// Row number of each link key of a result set with the five key columns.
void IndexarLinhas(ResultSet &rs, LinhasPorChave &linhas)
{
    // Columns are found by name, so their order in the query is free. emplace keeps the first row
    // when a key repeats.
    const int tipo = rs.columnIndex(QStringLiteral("NU_TIPO_INSO_EMPRA"));
    const int inscricao = rs.columnIndex(QStringLiteral("NU_INSCRICAO"));
    const int pis = rs.columnIndex(QStringLiteral("NU_PIS"));
    const int categoria = rs.columnIndex(QStringLiteral("NU_CATEGORIA"));
    const int admissao = rs.columnIndex(QStringLiteral("DT_ADMISSAO_VINCULO"));
    linhas.reserve(size_t(rs.rowCount()));
    for (int i = 0; i < rs.rowCount(); ++i) {
        rs.moveTo(i);
        linhas.emplace(ChaveVinculo{rs.field(tipo).toInt(), rs.field(inscricao).toInt64(), rs.field(pis).toInt64(),
                                    rs.field(categoria).toInt(), rs.field(admissao).toDate()},
                       i);
    }
}

// The link key of a row whose first five columns are the key columns.
ChaveVinculo ChaveDaLinhaLote(const ResultSet &rs)
{
    // The five key columns must come first, in this order, as the balance query of carregarLote
    // selects them.
    return {rs.field(0).toInt(), rs.field(1).toInt64(), rs.field(2).toInt64(), rs.field(3).toInt(), rs.field(4).toDate()};
}

// A stored state that a marking does not write: 1, 2 or 3 (NULL counts as 0).
bool EstadoMarcadoOuFechado(const Field &estado)
{
    // A NULL state reads as 0, so the group UPDATE may write it.
    if (estado.isNull())
        return false;
    const qint64 e = estado.toInt64();
    return e == 1 || e == 2 || e == 3;
}

QString ListaEstados(const QList<int> &estados)
{
    // Produces the body of an IN list, such as "0, 1".
    QStringList s;
    for (int e : estados)
        s << QString::number(e);
    return s.join(QStringLiteral(", "));
}

} // namespace

IconeArvore IconeVinculo(int estado)
{
    // Any state outside 1 to 3 shows as available.
    switch (estado) {
    case 1: return IconeArvore::Participando;
    case 2: return IconeArvore::Fechado;
    case 3: return IconeArvore::GuiaProcessada;
    default: return IconeArvore::Disponivel;
    }
}

IconeArvore IconeEmpresa(int estado)
{
    switch (estado) {
    case 1: return IconeArvore::EmpresaParticipando;
    case 2: return IconeArvore::EmpresaFechada;
    default: return IconeArvore::EmpresaDisponivel;
    }
}

// Depth in the tree: the root is 0, employers 1, links 'F' 2, changes 'C' 3.
int TRecArvore::Nivel() const
{
    if (EhRaiz())
        return 0;
    switch (Tipo) {
    case 'F': return 2;
    case 'C': return 3;
    default: return 1;
    }
}

QString NomeOperacao(OperacaoParticipacao operacao)
{
    switch (operacao) {
    case OperacaoParticipacao::Participar: return QStringLiteral("PARTICIPAR");
    case OperacaoParticipacao::ParticiparEmpresa: return QStringLiteral("PARTICIPAR_EMPRESA");
    case OperacaoParticipacao::ParticiparResponsavel: return QStringLiteral("PARTICIPAR_RESP");
    case OperacaoParticipacao::Simulacao: return QStringLiteral("SIMULACAO");
    case OperacaoParticipacao::Fechamento: return QStringLiteral("FECHAMENTO");
    }
    // Reached only for a value outside the listed enumerators: it gives an empty name.
    return {};
}

// Position lookups, rebuilt on demand after the list's shape or keys changed.
// Marking and unmarking change neither, so a mass operation builds them once.
struct TArvore::Indices {
    // Holds every entry, so any id of the vector maps to its position.
    std::unordered_map<IdEntrada, int> porId;
    std::unordered_map<ChaveVinculo, int, HashChaveVinculo> vinculos;  // link entries
    std::unordered_map<ChaveEmpresa, int, HashEmpresa> empresas;   // employer entries
};

// The qualified call runs this class's own Inicializar, as virtual dispatch does not reach derived
// classes during construction.
TArvore::TArvore(TDBUtils *banco) : TNegocio(banco) { TArvore::Inicializar(); }

TArvore::~TArvore()
{
    TArvore *eu = this;
    // Clears the pointer only when it holds this tree, so another registered tree is left in
    // place.
    g_instancia.compare_exchange_strong(eu, nullptr);
}

TArvore *TArvore::Instancia() { return g_instancia.load(); }
void TArvore::DefinirInstancia(TArvore *arvore) { g_instancia.store(arvore); }

void TArvore::AdicionarObservador(ObservadorArvore *observador)
{
    // Null and repeated observers are ignored, so each registered one is told of an event once.
    if (observador && std::find(m_observadores.begin(), m_observadores.end(), observador) == m_observadores.end())
        m_observadores.push_back(observador);
}

void TArvore::RemoverObservador(ObservadorArvore *observador)
{
    // Removing an observer that was never added changes nothing.
    m_observadores.erase(std::remove(m_observadores.begin(), m_observadores.end(), observador), m_observadores.end());
}

void TArvore::notificarIncluida(int posicao)
{
    for (ObservadorArvore *o : m_observadores)
        o->EntradaIncluida(m_entradas[size_t(posicao)], posicao);
}

void TArvore::notificarAlterada(int posicao, int mudancas)
{
    // Nothing changed means nobody is told.
    if (mudancas == 0)
        return;
    for (ObservadorArvore *o : m_observadores)
        o->EntradaAlterada(m_entradas[size_t(posicao)], mudancas);
}

void TArvore::notificarExcluida(const TRecArvore &entrada)
{
    for (ObservadorArvore *o : m_observadores)
        o->EntradaExcluida(entrada);
}

void TArvore::notificarReiniciada()
{
    for (ObservadorArvore *o : m_observadores)
        o->ArvoreReiniciada();
}

const TArvore::Indices &TArvore::indices() const
{
    // Built on the first lookup after an invalidation and kept until the next change of shape or
    // key. With a repeated key, emplace keeps the first position.
    if (!m_indices) {
        auto ix = std::make_unique<Indices>();
        ix->porId.reserve(m_entradas.size());
        for (int i = 0; i < int(m_entradas.size()); ++i) {
            const TRecArvore &e = m_entradas[size_t(i)];
            ix->porId.emplace(e.Id, i);
            if (e.EhVinculo())
                ix->vinculos.emplace(e.Chave(), i);
            else if (e.EhEmpresa())
                ix->empresas.emplace(ChaveEmpresa{e.TipoInscricao, e.Inscricao}, i);
        }
        m_indices = std::move(ix);
    }
    return *m_indices;
}

void TArvore::invalidarIndices() { m_indices.reset(); }

// Observers are not told here; each caller notifies once its work is done.
void TArvore::limpar()
{
    m_entradas.clear();
    m_atual = SemEntrada;
    m_linhas = 0;
    invalidarIndices();
}

// ---------------------------------------------------------------------------
// Building

namespace {

// The rows of the tree query, by kind. The query reads each table once and the
// rows are put in order here: sorting wide rows in the engine and probing the
// balance table for every link cost more than the whole build may take.
struct LinhaEmpresa {
    // Trimmed legal name: the first sort key of employers.
    QString nome;
    ChaveEmpresa chave;
    // Empty when the stored letter is none of the three, so such an employer is neither a root
    // candidate nor shown.
    QString estado;  // IC_ESTADO_EMPRESA: "R", "A" or "E"
};
struct LinhaVinculo {
    ChaveVinculo chave;
    QString nome;
    // IC_ESTADO_MOVIMENTO as stored: NULL reads as 0, and values outside 0 to 3 are kept.
    qint16 estado = 0;
    bool inconsistente = false;
};
struct LinhaSaldo {
    ChaveVinculo chave;
    // Not NULL exactly when the query found a pending change; alteracaoPendente is derived from
    // that.
    QString nome;  // the name the bank holds, when a change of it is pending
    qint16 situacaoTrabalhador = -1;  // -1: NULL
    qint16 situacaoEmpresa = -1;
    qint64 conta = 0;
    bool alteracaoPendente = false;
};
struct LinhasArvore {
    std::vector<LinhaEmpresa> empresas;
    std::vector<LinhaVinculo> vinculos;
    std::vector<LinhaSaldo> saldos;
    // Rows of all three kinds: the progress maximum and m_linhas.
    int quantidade = 0;
};

// Lexicographic over the five key columns. Both the sorts and the lower_bound searches of Carregar
// use it, so they must agree.
bool MenorChave(const ChaveVinculo &a, const ChaveVinculo &b)
{
    return std::tie(a.TipoInscricao, a.Inscricao, a.Pis, a.Categoria, a.Admissao)
         < std::tie(b.TipoInscricao, b.Inscricao, b.Pis, b.Categoria, b.Admissao);
}

// The employer part alone: the test that keeps each employer's links together.
bool MenorEmpresa(const ChaveVinculo &a, const ChaveVinculo &b)
{
    return std::tie(a.TipoInscricao, a.Inscricao) < std::tie(b.TipoInscricao, b.Inscricao);
}

// One row per employer, link and balance line. The kinds share nine columns
// (every fetched cell costs time):
//   employer      type, inscription, NULL, NULL, NULL, name, kind (1 R, 2 A, 3 E), NULL, NULL
//   link          key, worker name, movement state (NULL reads as 0), inconsistent (1/0), NULL
//   balance line  key, the bank's name when a change is pending (else NULL),
//                 worker situation, employer situation, account
QString SqlArvore()
{
    // Quotes each short text through SqlTexto.
    const auto t = [](const char *s) { return SqlTexto(QLatin1String(s)); };
    // The three SELECTs are told apart by their NULLs. Employer rows have NULL PIS, link rows NULL
    // account, and balance rows both. The CASE gives a balance row a name only when a confirmed
    // change of type 406 exists for its account. COALESCE turns a missing name into an empty text,
    // so a pending change still shows as not NULL.
    return QStringLiteral(
               "SELECT EMP.NU_TIPO_INSO_EMPRA, EMP.NU_INSCRICAO, CAST(NULL AS BIGINT) AS NU_PIS, "
               "CAST(NULL AS SMALLINT) AS NU_CATEGORIA, CAST(NULL AS DATE) AS DT_ADMISSAO_VINCULO, "
               "CAST(EMP.NO_RAZAO_SOCIAL AS VARCHAR(70)) AS NOME, "
               "CAST(CASE EMP.IC_ESTADO_EMPRESA WHEN %1 THEN 1 WHEN %2 THEN 2 WHEN %3 THEN 3 ELSE 0 END AS SMALLINT) AS A, "
               "CAST(NULL AS SMALLINT) AS B, CAST(NULL AS BIGINT) AS CONTA "
               "FROM SFGTBG02_EMPRESA EMP "
               "UNION ALL "
               "SELECT VINC.NU_TIPO_INSO_EMPRA, VINC.NU_INSCRICAO, VINC.NU_PIS, VINC.NU_CATEGORIA, "
               "VINC.DT_ADMISSAO_VINCULO, TRAB.NO_EMPREGADO, VINC.IC_ESTADO_MOVIMENTO, "
               "CAST(CASE WHEN VINC.IC_VALIDACAO_VINCULO = %4 THEN 1 ELSE 0 END AS SMALLINT), NULL "
               "FROM SFGTBG04_VINCULO_EMPREGATICIO VINC "
               "LEFT OUTER JOIN SFGTBG03_EMPREGADO TRAB ON TRAB.NU_PIS = VINC.NU_PIS "
               "UNION ALL "
               "SELECT CONEMP.NU_TIPO_INSO_EMPRA, CONEMP.NU_INSCRICAO, CONEMP.NU_PIS, CONEMP.NU_CATEGORIA, "
               "CONEMP.DT_ADMISSAO_VINCULO, "
               "CASE WHEN EXISTS (SELECT 1 FROM SFGTBG05_ALTERACAO_CADASTRAL ALT WHERE %6 "
               "AND ALT.IC_CONFIRMACAO = %5 AND ALT.NU_TIPO_ALTERACAO = 406 "
               "AND ALT.NU_EMPREGADO_ORBEL_ALT_CDSTL = CONEMP.NU_EMPREGADO_ORBEL) "
               "THEN COALESCE(CONEMP.NO_EMPREGADO, %7) END, "
               "CONEMP.NU_SITUACAO_CONTA_EMPREGADO, CONEMP.NU_SITUACAO_CONTA_EMPRESA, CONEMP.NU_EMPREGADO_ORBEL "
               "FROM SFGTBG10_CONTA_EMPREGADO_FGTS CONEMP")
        .arg(t("R"), t("A"), t("E"), t("S"), t("N"), JuncaoVinculo(QStringLiteral("ALT"), QStringLiteral("CONEMP")),
             SqlTextoSempre(QString()));
}

LinhasArvore LerLinhas(TDBUtils &banco, ContextoTarefa *progresso)
{
    LinhasArvore l;
    // The whole result is read, and its row count drives the progress bar.
    const std::unique_ptr<ResultSet> rs = banco.Abrir(SqlArvore());
    l.quantidade = rs->rowCount();
    if (progresso)
        progresso->DefinirMaximo(l.quantidade);
    enum { cTipo, cInsc, cPis, cCat, cAdm, cNome, cA, cB, cConta };
    // A NULL situation becomes -1, so "none" sorts before every real situation.
    const auto situacao = [&rs](int c) { return rs->field(c).isNull() ? qint16(-1) : qint16(rs->field(c).toInt()); };
    l.vinculos.reserve(size_t(l.quantidade));
    for (int i = 0; i < l.quantidade; ++i) {
        rs->moveTo(i);
        if (progresso)
            progresso->Avancar();
        if (rs->field(cPis).isNull()) {
            // The employer kind 1, 2 or 3 gives "R", "A" or "E". Any other value gives an empty
            // text.
            static const char *const kEstados[] = {"", "R", "A", "E"};
            const int tipo = rs->field(cA).toInt();
            l.empresas.push_back({Aparar(rs->field(cNome).toString()),
                                  {rs->field(cTipo).toInt(), rs->field(cInsc).toInt64()},
                                  QLatin1String(kEstados[tipo >= 0 && tipo <= 3 ? tipo : 0])});
            continue;
        }
        const ChaveVinculo chave{rs->field(cTipo).toInt(), rs->field(cInsc).toInt64(), rs->field(cPis).toInt64(),
                                 rs->field(cCat).toInt(), rs->field(cAdm).toDate()};
        // A NULL account marks a link row; a balance row always has its account column.
        if (rs->field(cConta).isNull())
            l.vinculos.push_back({chave, Aparar(rs->field(cNome).toString()), qint16(rs->field(cA).toInt()),
                                  rs->field(cB).toInt() == 1});
        else
            l.saldos.push_back({chave, Aparar(rs->field(cNome).toString()), situacao(cA), situacao(cB),
                                rs->field(cConta).toInt64(), !rs->field(cNome).isNull()});
    }
    return l;
}

// Employers by name, then type and inscription; links by employer, worker name,
// PIS, category and admission (one worker never splits, two of one name never
// mix); balance lines by link, then situation (none first) and account.
void Ordenar(LinhasArvore &l)
{
    // Ties of name are broken by the key, so the order is total and repeatable.
    std::sort(l.empresas.begin(), l.empresas.end(), [](const LinhaEmpresa &a, const LinhaEmpresa &b) {
        if (const int c = a.nome.compare(b.nome))
            return c < 0;
        return std::tie(a.chave.tipo, a.chave.inscricao) < std::tie(b.chave.tipo, b.chave.inscricao);
    });
    std::sort(l.vinculos.begin(), l.vinculos.end(), [](const LinhaVinculo &a, const LinhaVinculo &b) {
        // The employer key comes first, so each employer's links form one run that lower_bound in
        // Carregar can find. Within it the order is worker name, then the full key.
        if (MenorEmpresa(a.chave, b.chave) || MenorEmpresa(b.chave, a.chave))
            return MenorEmpresa(a.chave, b.chave);
        if (const int c = a.nome.compare(b.nome))
            return c < 0;
        return MenorChave(a.chave, b.chave);
    });
    // Equal keys sit together, and the "none" situation comes first within them. Both saldosDe and
    // the choice of a link's situation rely on this order.
    std::sort(l.saldos.begin(), l.saldos.end(), [](const LinhaSaldo &a, const LinhaSaldo &b) {
        if (!(a.chave == b.chave))
            return MenorChave(a.chave, b.chave);
        return std::tie(a.situacaoTrabalhador, a.conta) < std::tie(b.situacaoTrabalhador, b.conta);
    });
}

// A link or change entry with the link's key.
TRecArvore EntradaDeVinculo(char tipo, const ChaveVinculo &c, IdEntrada id, IdEntrada pai)
{
    // Estado, Icone, Texto and SituacaoConta are left for the caller.
    TRecArvore e;
    e.Id = id;
    e.Pai = pai;
    e.Tipo = tipo;
    e.TipoInscricao = qint16(c.TipoInscricao);
    e.Inscricao = c.Inscricao;
    e.Pis = c.Pis;
    e.Categoria = qint16(c.Categoria);
    e.Admissao = c.Admissao;
    return e;
}

qint16 SituacaoDaLinha(const LinhaSaldo &s)
{
    // The worker's situation when it is known, else the employer's. It is -1 only when both are
    // NULL.
    return s.situacaoTrabalhador >= 0 ? s.situacaoTrabalhador : s.situacaoEmpresa;
}

} // namespace

bool TArvore::Carregar(ContextoTarefa *progresso)
{
    // Emptied first, so a failed load returns false with no old entries left. Observers are told
    // of a reset in both outcomes.
    limpar();
    bool ok = false;
    try {
        LinhasArvore linhas = LerLinhas(*Banco(), progresso);
        // Counts every row read, employer and balance rows included, not just the entries built.
        m_linhas = linhas.quantidade;
        if (linhas.empresas.empty())
            throw ENegocio(QStringLiteral("Não existe cadastro."));
        Ordenar(linhas);
        const std::vector<LinhaEmpresa> &empresas = linhas.empresas;
        const std::vector<LinhaVinculo> &vinculos = linhas.vinculos;
        const std::vector<LinhaSaldo> &saldos = linhas.saldos;

        // Root: the responsible party alone, else the one that is also an employer.
        const auto comEstado = [&empresas](const char *estado) {
            return std::find_if(empresas.begin(), empresas.end(),
                                [estado](const LinhaEmpresa &e) { return e.estado == QLatin1String(estado); });
        };
        // The first employer in name order stored as "R" is the root. Only when there is none does
        // the first "A" become the root.
        auto linhaRaiz = comEstado("R");
        if (linhaRaiz == empresas.end())
            linhaRaiz = comEstado("A");
        if (linhaRaiz == empresas.end())
            throw ENegocio(QStringLiteral("Não existe responsável cadastrado."));

        // Root, employers, links and changes: an upper bound, since "R" employers and their links
        // get no entries.
        m_entradas.reserve(1 + empresas.size() + vinculos.size() + size_t(std::count_if(
                               saldos.begin(), saldos.end(), [](const LinhaSaldo &s) { return s.alteracaoPendente; })));
        // Needs the saldos sorted by full key first, and gives the link's lines as [inicio, fim).
        // The range is empty when the link has no balance line.
        const auto saldosDe = [&saldos](const ChaveVinculo &c) {
            const auto inicio = std::lower_bound(saldos.begin(), saldos.end(), c,
                                                 [](const LinhaSaldo &s, const ChaveVinculo &k) { return MenorChave(s.chave, k); });
            auto fim = inicio;
            while (fim != saldos.end() && fim->chave == c)
                ++fim;
            return std::make_pair(inicio, fim);
        };

        TRecArvore raiz;
        raiz.Id = NovoId();
        // 'R' or 'A', the first letter of the stored kind.
        raiz.Tipo = char(linhaRaiz->estado.at(0).toLatin1());
        raiz.TipoInscricao = qint16(linhaRaiz->chave.tipo);
        raiz.Inscricao = linhaRaiz->chave.inscricao;
        raiz.Icone = IconeArvore::Raiz;
        raiz.Texto = linhaRaiz->nome;

        m_entradas.push_back(raiz);
        for (const LinhaEmpresa &empresa : empresas) {
            // Only "A" and "E" employers get entries. An "A" employer therefore appears twice: as
            // the root and as an employer under it.
            if (!empresa.estado.startsWith(QLatin1Char('A')) && !empresa.estado.startsWith(QLatin1Char('E')))
                continue;
            const int posEmpresa = int(m_entradas.size());
            TRecArvore e;
            e.Id = NovoId();
            e.Pai = raiz.Id;
            e.Tipo = char(empresa.estado.at(0).toLatin1());
            e.TipoInscricao = qint16(empresa.chave.tipo);
            e.Inscricao = empresa.chave.inscricao;
            e.Texto = empresa.nome;
            m_entradas.push_back(std::move(e));

            bool temVinculo = false, tem0 = false, tem1 = false;
            qint16 situacaoEmpresa = -1;
            // The comparison looks only at the employer part, so the zeros and the null date here
            // never matter. The search finds the employer's first link.
            const ChaveVinculo inicio{empresa.chave.tipo, empresa.chave.inscricao, 0, 0, DataNula};
            auto v = std::lower_bound(vinculos.begin(), vinculos.end(), inicio,
                                      [](const LinhaVinculo &a, const ChaveVinculo &k) { return MenorEmpresa(a.chave, k); });
            for (; v != vinculos.end() && v->chave.TipoInscricao == empresa.chave.tipo
                   && v->chave.Inscricao == empresa.chave.inscricao;
                 ++v) {
                const auto [s0, s1] = saldosDe(v->chave);
                // The parent id is read back from the vector, as `e` was moved into it.
                TRecArvore f = EntradaDeVinculo('F', v->chave, NovoId(), m_entradas[size_t(posEmpresa)].Id);
                f.Estado = v->estado;
                f.Icone = IconeVinculo(f.Estado);
                f.Inconsistente = v->inconsistente;
                // A link's situation comes from its first balance line, the one with the lowest
                // worker situation.
                if (s0 != s1)
                    f.SituacaoConta = SituacaoDaLinha(*s0);
                f.Texto = v->nome;
                const IdEntrada idVinculo = f.Id;
                m_entradas.push_back(std::move(f));
                // States outside 0 to 3 take no part in the employer's summary.
                if (v->estado >= 0 && v->estado <= 3) {
                    temVinculo = true;
                    tem0 = tem0 || v->estado == 0;
                    tem1 = tem1 || v->estado == 1;
                }
                for (auto s = s0; s != s1; ++s) {
                    // the employer's situation is on every balance line; a first
                    // link without lines must not hide it
                    if (situacaoEmpresa < 0)
                        situacaoEmpresa = s->situacaoEmpresa;
                    if (!s->alteracaoPendente)
                        continue;
                    // Change entries follow their link in the saldos' order, by worker situation
                    // and then account.
                    TRecArvore c = EntradaDeVinculo('C', s->chave, NovoId(), idVinculo);
                    c.Inconsistente = v->inconsistente;
                    c.SituacaoConta = SituacaoDaLinha(*s);
                    c.Icone = IconeArvore::AlteracaoPendente;
                    c.Texto = s->nome;
                    m_entradas.push_back(std::move(c));
                }
            }
            // the summary follows the stored states, as EstadoEmpresaBase reads them
            TRecArvore &emp = m_entradas[size_t(posEmpresa)];
            // No link in 0 to 3 gives 0; any link in 1 gives 1; links only in 2 or 3 give 2;
            // otherwise 0. For example, {2, 3} gives 2 and {0, 2} gives 0.
            emp.Estado = qint16(!temVinculo ? 0 : tem1 ? 1 : !tem0 ? 2 : 0);
            emp.Icone = IconeEmpresa(emp.Estado);
            emp.SituacaoConta = situacaoEmpresa;
            // the root's situation is that of its own employer row
            if (emp.Tipo == 'A' && MesmaEmpresa(emp, m_entradas.front()))
                m_entradas.front().SituacaoConta = situacaoEmpresa;
        }
        ok = true;
    } catch (const std::exception &) {
        ok = false;
    }
    invalidarIndices();
    notificarReiniciada();
    return ok;
}

void TArvore::Restaurar(Instantaneo instantaneo)
{
    // The snapshot replaces the list, the current entry and the row count together. The indices
    // are rebuilt from the new list on demand.
    m_entradas = std::move(instantaneo.entradas);
    m_atual = instantaneo.atual;
    m_linhas = instantaneo.linhas;
    invalidarIndices();
    notificarReiniciada();
}

bool TArvore::Recarregar(ContextoTarefa *progresso)
{
    // The process-wide pay date is refreshed even when the load then fails.
    DataPagamentoMovimento();
    if (!Carregar(progresso))
        return false;
    // After a successful load the root is current.
    m_atual = m_entradas.front().Id;
    return true;
}

// ---------------------------------------------------------------------------
// Entries and the current entry

int TArvore::Posicao(IdEntrada id) const
{
    const auto &ix = indices().porId;
    const auto it = ix.find(id);
    return it == ix.end() ? -1 : it->second;
}

const TRecArvore *TArvore::Buscar(IdEntrada id) const
{
    const int p = Posicao(id);
    // Points into the vector, so the pointer is invalid after any insertion or removal.
    return p < 0 ? nullptr : &m_entradas[size_t(p)];
}

int TArvore::PosicaoEmpresa(IdEntrada id) const
{
    int p = Posicao(id);
    // At most three steps up: a change to its link, the link to its employer. A root or an unknown
    // id gives -1.
    for (int passos = 0; p >= 0 && passos < 3; ++passos) {
        const TRecArvore &e = m_entradas[size_t(p)];
        if (e.EhEmpresa())
            return p;
        if (e.EhRaiz())
            return -1;
        p = Posicao(e.Pai);
    }
    return -1;
}

TRecArvore TArvore::RegAtual() const
{
    const TRecArvore *e = Buscar(m_atual);
    // With no current entry, a default entry is returned.
    return e ? *e : TRecArvore();
}

bool TArvore::SelecionarNo(IdEntrada id)
{
    if (Posicao(id) < 0)
        return false;
    m_atual = id;
    return true;
}

bool TArvore::LocalizarEmpresa(int tipoInscricao, qint64 inscricao)
{
    const auto &ix = indices().empresas;
    const auto it = ix.find(ChaveEmpresa{tipoInscricao, inscricao});
    if (it == ix.end())
        return false;
    // The index holds employer entries only, so a link with the same key is never chosen.
    m_atual = m_entradas[size_t(it->second)].Id;
    return true;
}

bool TArvore::LocalizarPrimeiroTrabalhador(int tipoInscricao, qint64 inscricao)
{
    const auto &ix = indices().empresas;
    const auto it = ix.find(ChaveEmpresa{tipoInscricao, inscricao});
    if (it == ix.end())
        return false;
    // Relies on links following their employer directly. An employer without links fails the PIS
    // or employer test.
    const int p = it->second + 1;
    if (p >= Quantidade() || m_entradas[size_t(p)].Pis == 0 || !MesmaEmpresa(m_entradas[size_t(p)], m_entradas[size_t(it->second)]))
        return false;
    m_atual = m_entradas[size_t(p)].Id;
    return true;
}

int TArvore::posicaoVinculo(const ChaveVinculo &chave) const
{
    const auto &ix = indices().vinculos;
    const auto it = ix.find(chave);
    return it == ix.end() ? -1 : it->second;
}

bool TArvore::existeAlteracao(const ChaveVinculo &chave) const
{
    const int p = posicaoVinculo(chave);
    // Change entries follow their link directly, so only the next entry needs a look.
    return p >= 0 && p + 1 < Quantidade() && m_entradas[size_t(p) + 1].EhAlteracao();
}

bool TArvore::LocalizarVinculo(const ChaveVinculo &chave, char tipo)
{
    int p = posicaoVinculo(chave);
    if (p < 0 || (tipo != 'F' && tipo != 'C'))
        return false;
    // 'C' selects the link's first change entry. Any kind other than 'F' or 'C' was refused above.
    if (tipo == 'C') {
        ++p;
        if (p >= Quantidade() || !m_entradas[size_t(p)].EhAlteracao())
            return false;
    }
    m_atual = m_entradas[size_t(p)].Id;
    return true;
}

void TArvore::Primeiro()
{
    if (m_entradas.empty())
        throw ENegocio(kArvoreVazia);
    m_atual = m_entradas.front().Id;
}

bool TArvore::Proximo()
{
    if (m_entradas.empty())
        throw ENegocio(kArvoreVazia);
    // When the current entry is unknown, Posicao gives -1, so p is 0 and the walk starts again at
    // the root.
    const int p = Posicao(m_atual) + 1;
    if (p >= Quantidade())
        return false;
    m_atual = m_entradas[size_t(p)].Id;
    return true;
}

// ---------------------------------------------------------------------------
// Counting

int TArvore::fimBloco(int posicaoEmpresa) const
{
    // The first position after the employer's links and changes. It stops at the next employer or
    // at an entry with another key, and gives posicaoEmpresa + 1 when the block is empty.
    const TRecArvore &empresa = m_entradas[size_t(posicaoEmpresa)];
    int j = posicaoEmpresa + 1;
    while (j < Quantidade() && (m_entradas[size_t(j)].EhVinculo() || m_entradas[size_t(j)].EhAlteracao())
           && MesmaEmpresa(m_entradas[size_t(j)], empresa))
        ++j;
    return j;
}

int TArvore::ContarEmEstados(const QList<int> &estados, bool pararNoPrimeiro) const
{
    int n = 0;
    for (const TRecArvore &e : m_entradas) {
        // Change entries count as well as links. With pararNoPrimeiro, the result is only 0 or 1.
        if ((e.EhVinculo() || e.EhAlteracao()) && NaFaixa(e.Estado, estados)) {
            ++n;
            if (pararNoPrimeiro)
                break;
        }
    }
    return n;
}

int TArvore::ContarFilhosEmEstados(IdEntrada empresa, const QList<int> &estados) const
{
    const int p = Posicao(empresa);
    if (p < 0 || !m_entradas[size_t(p)].EhEmpresa())
        return 0;
    int n = 0;
    // Every entry of the block is tested, change entries included.
    for (int j = p + 1, fim = fimBloco(p); j < fim; ++j)
        n += NaFaixa(m_entradas[size_t(j)].Estado, estados) ? 1 : 0;
    return n;
}

int TArvore::ContarFilhos(IdEntrada empresa) const
{
    const int p = Posicao(empresa);
    if (p < 0 || !m_entradas[size_t(p)].EhEmpresa())
        return 0;
    // Links and change entries alike, since both sit in the block.
    return fimBloco(p) - p - 1;
}

int TArvore::ContarParticipantes() const
{
    return int(std::count_if(m_entradas.begin(), m_entradas.end(),
                             [](const TRecArvore &e) { return e.EhVinculo() && e.Estado == 1; }));
}

// ---------------------------------------------------------------------------
// Employer summary

int TArvore::EstadoEmpresaBase(int tipoInscricao, qint64 inscricao)
{
    // Reads the stored states, not the tree's, and ignores states outside 0 to 3. Both numbers are
    // written into the text as integers.
    const auto rs = Banco()->Abrir(QStringLiteral("SELECT DISTINCT IC_ESTADO_MOVIMENTO FROM SFGTBG04_VINCULO_EMPREGATICIO "
                                                  "WHERE NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2 "
                                                  "AND IC_ESTADO_MOVIMENTO IN (0, 1, 2, 3)")
                                       .arg(tipoInscricao)
                                       .arg(inscricao));
    if (rs->rowCount() == 0)
        return 0;
    bool tem0 = false;
    for (rs->first(); !rs->eof(); rs->next()) {
        const int estado = rs->field(0).toInt();
        if (estado == 1)
            return 1;
        tem0 = tem0 || estado == 0;
    }
    // Same rule as the summary of Carregar: any 1 gives 1, only 2 or 3 gives 2, and a 0 or no rows
    // gives 0.
    return tem0 ? 0 : 2;
}

void TArvore::RecalcularEmpresa(IdEntrada no)
{
    // Accepts any entry of the employer's block, as PosicaoEmpresa walks up. The root or an
    // unknown id changes nothing.
    const int p = PosicaoEmpresa(no);
    if (p < 0)
        return;
    const int fim = fimBloco(p);
    // Works from the tree's states, not the stored ones. An empty block gives 0, and every entry
    // of the block, change entries included, takes part.
    int estado = fim > p + 1 ? 2 : 0;
    bool tem0 = false;
    for (int j = p + 1; j < fim; ++j) {
        const int e = m_entradas[size_t(j)].Estado;
        if (e == 1) {
            estado = 1;
            break;
        }
        tem0 = tem0 || e == 0;
    }
    if (estado != 1 && tem0)
        estado = 0;
    definirEstadoEmpresa(p, estado);
}

void TArvore::definirEstadoEmpresa(int posicao, int estado)
{
    if (posicao < 0)
        return;
    TRecArvore &e = m_entradas[size_t(posicao)];
    // MudouEstado and MudouIcone are combined so that one notification carries both.
    int mudancas = 0;
    if (e.Estado != estado) {
        e.Estado = qint16(estado);
        mudancas |= MudouEstado;
    }
    if (e.Icone != IconeEmpresa(estado)) {
        e.Icone = IconeEmpresa(estado);
        mudancas |= MudouIcone;
    }
    notificarAlterada(posicao, mudancas);
}

void TArvore::definirEstadoVinculo(int posicao, int estado)
{
    // No range check here: callers pass the position of an entry that exists.
    TRecArvore &e = m_entradas[size_t(posicao)];
    int mudancas = 0;
    if (e.Estado != estado) {
        e.Estado = qint16(estado);
        mudancas |= MudouEstado;
    }
    if (e.Icone != IconeVinculo(estado)) {
        e.Icone = IconeVinculo(estado);
        mudancas |= MudouIcone;
    }
    notificarAlterada(posicao, mudancas);
}

// ---------------------------------------------------------------------------
// Marking and unmarking

namespace {

int PosicaoVinculoOuFalha(const TArvore &arvore, IdEntrada no)
{
    const int p = arvore.Posicao(no);
    if (p < 0 || !arvore.Entrada(p).EhVinculo())
        throw ENegocio(QStringLiteral("O nó informado não é de um vínculo."));
    return p;
}

int PosicaoEmpresaOuFalha(const TArvore &arvore, IdEntrada no)
{
    const int p = arvore.Posicao(no);
    if (p < 0 || !arvore.Entrada(p).EhEmpresa())
        throw ENegocio(QStringLiteral("O nó informado não é de um empregador."));
    return p;
}

} // namespace

bool TArvore::elegivel(const TRecArvore &e, bool incluirSituacao3) const
{
    // A link neither closed (2) nor processed (3). An account in situation 3 also excludes it,
    // unless incluirSituacao3 is set.
    return e.EhVinculo() && e.Estado != 2 && e.Estado != 3 && (incluirSituacao3 || e.SituacaoConta != 3);
}

ResultadoParticipacao TArvore::ParticiparTrabalhador(IdEntrada no, bool prosseguir)
{
    CodigoMensagem.clear();
    const int p = Posicao(no);
    // The tree is tested first with situation 3 allowed. With prosseguir false the call ends
    // before any read or write.
    if (p < 0 || !elegivel(m_entradas[size_t(p)], true))
        return ResultadoParticipacao::NaoPermitido;
    if (!prosseguir)
        return ResultadoParticipacao::Desistencia;

    const ChaveVinculo chave = m_entradas[size_t(p)].Chave();
    TVinculo vinculo(Banco());
    if (!vinculo.Localizar(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao)) {
        // The link is gone from the database.
        CodigoMensagem = QStringLiteral("0144");
        return ResultadoParticipacao::Recusado;
    }
    // The stored state decides when the tree is behind the database.
    if (vinculo.IC_ESTADO_MOVIMENTO == 2 || vinculo.IC_ESTADO_MOVIMENTO == 3) {
        definirEstadoVinculo(p, vinculo.IC_ESTADO_MOVIMENTO);
        return ResultadoParticipacao::NaoPermitido;
    }
    if (!ValidarParticipacao(ModoValidacao::Interativo, vinculo, OperacaoParticipacao::Participar))
        return ResultadoParticipacao::Recusado;
    // Written to the database before the tree mirrors it. Any marked link makes the employer's
    // summary 1, so no recount is needed.
    AtualizarEstadoVinculo(chave, 1);
    definirEstadoVinculo(p, 1);
    definirEstadoEmpresa(PosicaoEmpresa(no), 1);
    return ResultadoParticipacao::Marcado;
}

// The rows the batch rules read of a group of employers' links, fetched with one
// query per table instead of several per link; the marks of the allowed links
// are written with one statement once every link of the group was decided.
struct TArvore::Lote {
    // Every helper works on the same connection.
    explicit Lote(TDBUtils *banco) : rescisoes(banco), vinculo(banco), trabalhador(banco), empresa(banco) {}
    std::vector<ChaveEmpresa> empresas;   // whose links are loaded
    std::unique_ptr<ResultSet> vinculos;  // TVinculo's columns and the two names a refusal logs
    // Row number of each link in `vinculos`, by key.
    LinhasPorChave linhaVinculo;
    TRescisao rescisoes;                  // holds every termination row of the group
    LinhasPorChave linhaRescisao;
    // Only links with at least one balance line have an entry. The others get an empty
    // SaldosParticipacao.
    std::unordered_map<ChaveVinculo, SaldosParticipacao, HashChaveVinculo> saldos;  // links with balance lines
    // Filled during the decisions and written by gravarLote.
    std::unordered_set<ChaveVinculo, HashChaveVinculo> marcar;  // allowed links not stored in state 1 yet
    // Links validated fully on their own. The group UPDATE must not touch them.
    std::unordered_set<ChaveVinculo, HashChaveVinculo> proprios; // written on their own: left alone
    // Reused for every link of the group and cleared before each one.
    TVinculo vinculo;                     // the link being decided
    TTrabalhador trabalhador;             // lent to it: the names of a refusal
    TEmpresa empresa;
};

namespace {

// About this many links are read at once: few statements, little memory.
constexpr int kVinculosPorLote = 10000;
// A group closes when either limit is reached, but an employer's links are never split between
// groups.
constexpr int kEmpresasPorLote = 200;
// Beyond this many links written on their own, the marks are written one by one.
constexpr int kExcecoesPorComando = 300;

// "((A.NU_TIPO_INSO_EMPRA = t AND A.NU_INSCRICAO = i) OR ...)": one pair per
// employer, so that each takes both leading columns of the key (an IN list on
// the inscription would use only the type and read half the table).
QString CondicaoEmpresas(const std::vector<ChaveEmpresa> &empresas, const QString &alias)
{
    // An empty alias leaves the columns unqualified, as in the UPDATE of gravarLote.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList partes;
    for (const ChaveEmpresa &e : empresas)
        partes << QStringLiteral("(%1NU_TIPO_INSO_EMPRA = %2 AND %1NU_INSCRICAO = %3)")
                      .arg(a, SqlInteiro(e.tipo), SqlInteiro64(e.inscricao));
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

void TArvore::carregarLote(Lote &lote)
{
    const QString vinculo = QStringLiteral("VINC");
    // The joins and the condition name the link table VINC. The two extra columns give the names a
    // refusal logs without a query per link.
    lote.vinculos = Banco()->Abrir(
        lote.vinculo.SqlSelect
        + QStringLiteral(", TRAB_LOTE.NO_EMPREGADO AS NOME_LOTE, EMP_LOTE.NO_RAZAO_SOCIAL AS RAZAO_LOTE ")
        + lote.vinculo.SqlFrom
        + QStringLiteral("LEFT JOIN SFGTBG03_EMPREGADO TRAB_LOTE ON TRAB_LOTE.NU_PIS = VINC.NU_PIS "
                         "LEFT JOIN SFGTBG02_EMPRESA EMP_LOTE ON EMP_LOTE.NU_TIPO_INSO_EMPRA = VINC.NU_TIPO_INSO_EMPRA "
                         "AND EMP_LOTE.NU_INSCRICAO = VINC.NU_INSCRICAO WHERE ")
        + CondicaoEmpresas(lote.empresas, vinculo));
    IndexarLinhas(*lote.vinculos, lote.linhaVinculo);
    // Every termination row of the group is loaded into one TRescisao. Each link is later pointed
    // at its own row.
    lote.rescisoes.AtribuirDataSet(Banco()->Abrir(lote.rescisoes.SqlSelect + lote.rescisoes.SqlFrom
                                                  + QStringLiteral("WHERE ")
                                                  + CondicaoEmpresas(lote.empresas, QStringLiteral("RESC"))));
    IndexarLinhas(*lote.rescisoes.ObterDataSet(), lote.linhaRescisao);

    // Per link, in account order: what checks 6 and 7 read of its balance lines.
    const auto contas = Banco()->Abrir(
        QStringLiteral("SELECT CONTA.NU_TIPO_INSO_EMPRA, CONTA.NU_INSCRICAO, CONTA.NU_PIS, CONTA.NU_CATEGORIA, "
                       "CONTA.DT_ADMISSAO_VINCULO, CONTA.NU_SITUACAO_CONTA_EMPREGADO, CONTA.NU_SITUACAO_PIS, "
                       "CONTA.VR_SALDO_RESCISORIO, CONTA.DT_GRAVACAO_ARQUIVO FROM SFGTBG10_CONTA_EMPREGADO_FGTS CONTA "
                       "WHERE ")
        + CondicaoEmpresas(lote.empresas, QStringLiteral("CONTA"))
        + QStringLiteral(" ORDER BY CONTA.NU_EMPREGADO_ORBEL"));
    // Rows come in account order. TemLinha and Gravacao come from the first line with a situation
    // from 0 to 3. SituacaoPis2 is set when any line has PIS situation 2 and a positive balance,
    // and Soma adds every line's balance.
    for (int i = 0; i < contas->rowCount(); ++i) {
        contas->moveTo(i);
        // operator[] creates the link's entry on its first line.
        SaldosParticipacao &s = lote.saldos[ChaveDaLinhaLote(*contas)];
        const Field situacao = contas->field(5);
        if (!s.TemLinha && !situacao.isNull() && situacao.toInt64() >= 0 && situacao.toInt64() <= 3) {
            s.TemLinha = true;
            s.Gravacao = contas->field(8).toDate();
        }
        const Money saldo = contas->field(7).toMoney();
        if (contas->field(6).toInt64() == 2 && saldo > Money())
            s.SituacaoPis2 = true;
        s.Soma += saldo;
    }
}

// The allowed links go into state 1 with one statement for the group; the links
// it must not mark (refused, left out by the alert, or not in the tree) are put
// back to their stored state afterwards, one prepared statement each. Leaving
// them out of the group statement instead costs every row of the group a test
// against every exception. Links written on their own are left out of it: what
// they hold now is not what the group read.
void TArvore::gravarLote(Lote &lote)
{
    // Nothing to mark means no group UPDATE, and so nothing to put back.
    if (lote.marcar.empty())
        return;
    std::vector<std::pair<ChaveVinculo, ValorParametro>> restaurar;
    QStringList proprios;
    ResultSet &rs = *lote.vinculos;
    const int estado = rs.columnIndex(QStringLiteral("IC_ESTADO_MOVIMENTO"));
    // Own-written links are excluded by key from the group statement. Any other link that
    // statement would hit, with stored state not 1, 2 or 3 and not allowed, is kept with its
    // stored value, NULL staying NULL, to be put back.
    for (const auto &[chave, linha] : lote.linhaVinculo) {
        rs.moveTo(linha);
        if (lote.proprios.count(chave)) {
            proprios << QLatin1Char('(') + chave.Condicao() + QLatin1Char(')');
        } else if (!EstadoMarcadoOuFechado(rs.field(estado)) && !lote.marcar.count(chave)) {
            const Field gravado = rs.field(estado);
            restaurar.emplace_back(chave, gravado.isNull() ? ValorParametro{} : ValorParametro{gravado.toInt64()});
        }
    }
    // The group statement is worth it only while it costs less. Too many own-written links for one
    // condition, or more links to put back than to mark, switch to one UPDATE per allowed link.
    // For example, 5 allowed and 8 to restore give 5 statements instead of 1 + 8.
    if (proprios.size() > kExcecoesPorComando || restaurar.size() > lote.marcar.size()) {
        for (const ChaveVinculo &chave : lote.marcar)
            AtualizarEstadoVinculo(chave, 1);
        return;
    }
    // Marks every link of the group's employers whose stored state, NULL as 0, is not 1, 2 or 3,
    // except the own-written ones.
    Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = 1 WHERE ")
                      + CondicaoEmpresas(lote.empresas, QString())
                      + QStringLiteral(" AND COALESCE(IC_ESTADO_MOVIMENTO, 0) NOT IN (1, 2, 3)")
                      + (proprios.isEmpty() ? QString()
                                            : QStringLiteral(" AND NOT (") + proprios.join(QStringLiteral(" OR "))
                                                  + QLatin1Char(')')));
    if (restaurar.empty())
        return;
    // One statement, prepared once, serves every link to put back; the parameters follow the order
    // of its placeholders.
    const auto comando = Banco()->Preparar(QStringLiteral(
        "UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = ? WHERE NU_TIPO_INSO_EMPRA = ? "
        "AND NU_INSCRICAO = ? AND NU_PIS = ? AND NU_CATEGORIA = ? AND DT_ADMISSAO_VINCULO = ?"));
    for (const auto &[chave, gravado] : restaurar)
        comando->Executar({gravado, qint64(chave.TipoInscricao), chave.Inscricao, chave.Pis, qint64(chave.Categoria),
                           ParamData(chave.Admissao)});
}

// Returns false only for a refusal. A marked link or a closed one returns true. Without a group,
// or for a link missing from its rows, the link takes the one-by-one path below.
bool TArvore::participarEmLote(int posicao, OperacaoParticipacao operacao, TResponsavel *responsavel, Lote *lote)
{
    const ChaveVinculo chave = m_entradas[size_t(posicao)].Chave();
    // The default iterator is never compared or used when there is no group, thanks to the `lote
    // &&` test below.
    const auto linha = lote ? lote->linhaVinculo.find(chave) : LinhasPorChave::iterator();
    if (lote && linha != lote->linhaVinculo.end()) {
        TVinculo &vinculo = lote->vinculo;
        vinculo.Limpar();
        ResultSet &rs = *lote->vinculos;
        rs.moveTo(linha->second);
        vinculo.CarregarDaLinha(rs);
        // the full validation may write the link itself: it takes the path below
        if (vinculo.IC_VALIDACAO_VINCULO) {
            lote->proprios.insert(chave);
        } else {
            const int gravado = vinculo.IC_ESTADO_MOVIMENTO;
            // The stored state wins over the tree's, which is brought up to it.
            if (gravado == 2 || gravado == 3) {
                definirEstadoVinculo(posicao, gravado);
                return true;  // not a refusal: a closed link is simply not eligible
            }
            const auto r = lote->linhaRescisao.find(chave);
            if (r != lote->linhaRescisao.end()) {
                // The shared TRescisao is positioned on this link's row before its fields are
                // read.
                lote->rescisoes.ObterDataSet()->moveTo(r->second);
                lote->rescisoes.CarregarCampos();
                lote->rescisoes.DefinirVinculo(&vinculo);
                vinculo.DefinirRescisao(&lote->rescisoes);
            } else {
                vinculo.DefinirRescisao(nullptr);  // no termination data: the link finds none itself
            }
            // Names for a refusal's log, taken from the joined columns.
            lote->trabalhador.NO_EMPREGADO = rs.field(QStringLiteral("NOME_LOTE")).toString();
            lote->empresa.RazaoSocial = ApararBrancos(rs.field(QStringLiteral("RAZAO_LOTE")).toString());
            vinculo.DefinirTrabalhador(&lote->trabalhador);
            vinculo.DefinirEmpresa(&lote->empresa);
            const auto s = lote->saldos.find(chave);
            // Stands for a link without balance lines.
            const SaldosParticipacao semLinhas;
            if (!validarParticipacao(ModoValidacao::Lote, vinculo, operacao, responsavel,
                                     s == lote->saldos.end() ? &semLinhas : &s->second))
                return false;
            // A link already stored in 1 needs no write, but the tree still shows it marked.
            if (gravado != 1)
                lote->marcar.insert(chave);
            definirEstadoVinculo(posicao, 1);
            return true;
        }
    }

    // The one-by-one path: a fresh read, validation that may read and write on its own, and an
    // immediate write.
    TVinculo vinculo(Banco());
    if (!vinculo.Localizar(chave.TipoInscricao, chave.Categoria, chave.Admissao, chave.Pis, chave.Inscricao)) {
        // gone from the database: log it under its key like any refusal
        vinculo.NU_TIPO_INSO_EMPRA = qint16(chave.TipoInscricao);
        vinculo.NU_INSCRICAO = chave.Inscricao;
        vinculo.NU_PIS = chave.Pis;
        vinculo.NU_CATEGORIA = qint16(chave.Categoria);
        vinculo.DT_ADMISSAO_VINCULO = chave.Admissao;
        CodigoMensagem = QStringLiteral("0144");
        // Logged with "0144" under the tree's key, then counted as a refusal.
        RegistrarViolacao(ModoValidacao::Lote, &vinculo, responsavel);
        return false;
    }
    if (vinculo.IC_ESTADO_MOVIMENTO == 2 || vinculo.IC_ESTADO_MOVIMENTO == 3) {
        definirEstadoVinculo(posicao, vinculo.IC_ESTADO_MOVIMENTO);
        return true;  // not a refusal: a closed link is simply not eligible
    }
    if (!ValidarParticipacao(ModoValidacao::Lote, vinculo, operacao, responsavel))
        return false;
    AtualizarEstadoVinculo(chave, 1);
    definirEstadoVinculo(posicao, 1);
    return true;
}

namespace {

// One step per eligible link, when a run window follows the marking.
template <class Elegivel>
void PlanejarProgresso(ContextoTarefa *progresso, int inicio, int fim, Elegivel &&elegivel)
{
    // The maximum is the number of eligible entries. The caller advances once for each of them, in
    // the same order.
    if (!progresso)
        return;
    int n = 0;
    for (int j = inicio; j < fim; ++j)
        n += elegivel(j) ? 1 : 0;
    progresso->DefinirMaximo(n);
}

} // namespace

struct TArvore::EscopoLogLote {
    // Creates the shared log only when none exists, so a nested mass operation uses the outer one
    // and only the outermost releases it.
    explicit EscopoLogLote(TArvore &arvore) : arvore(arvore), proprio(!arvore.m_logLote)
    {
        if (proprio)
            arvore.m_logLote = std::make_unique<TInconsistencia>(arvore.Banco());
    }
    ~EscopoLogLote()
    {
        if (proprio)
            arvore.m_logLote.reset();
    }
    TArvore &arvore;
    const bool proprio;
};

bool TArvore::ParticiparEmpresa(IdEntrada empresa, bool incluirSituacao3, TResponsavel *responsavel,
                                ContextoTarefa *progresso)
{
    const EscopoLogLote log(*this);
    // Throws when the id is not an employer's, before anything is read or written.
    const int p = PosicaoEmpresaOuFalha(*this, empresa);
    CodigoMensagem.clear();
    const auto eleito = [&](int j) { return elegivel(m_entradas[size_t(j)], incluirSituacao3); };
    const int fim = fimBloco(p);
    PlanejarProgresso(progresso, p + 1, fim, eleito);
    Lote lote(Banco());
    // The employer's links make a group of their own, whatever their number.
    lote.empresas.push_back({m_entradas[size_t(p)].TipoInscricao, m_entradas[size_t(p)].Inscricao});
    carregarLote(lote);
    bool todos = true, marcou = false;
    for (int j = p + 1; j < fim; ++j) {
        if (!eleito(j))
            continue;
        if (progresso)
            progresso->Avancar();
        if (participarEmLote(j, OperacaoParticipacao::ParticiparEmpresa, responsavel, &lote))
            marcou = marcou || m_entradas[size_t(j)].Estado == 1;
        else
            todos = false;
    }
    // Runs after every link was decided, refusals included.
    gravarLote(lote);
    if (marcou)
        definirEstadoEmpresa(p, 1);
    return todos;
}

// Returns true when any link was refused, the opposite sense to ParticiparEmpresa. Primeiro throws
// on an empty tree.
bool TArvore::ParticiparTodos(bool incluirSituacao3, TResponsavel *responsavel, ContextoTarefa *progresso)
{
    const EscopoLogLote log(*this);
    Primeiro();
    CodigoMensagem.clear();
    const auto eleito = [&](int j) { return elegivel(m_entradas[size_t(j)], incluirSituacao3); };
    PlanejarProgresso(progresso, 1, Quantidade(), eleito);
    bool recusou = false;
    const auto decidir = [&](int j, Lote *lote) {
        if (progresso)
            progresso->Avancar();
        if (!participarEmLote(j, OperacaoParticipacao::ParticiparResponsavel, responsavel, lote))
            recusou = true;
        else if (m_entradas[size_t(j)].Estado == 1)
            definirEstadoEmpresa(PosicaoEmpresa(m_entradas[size_t(j)].Id), 1);
    };
    emLotes(eleito, decidir);
    return recusou;
}

void TArvore::emLotes(const std::function<bool(int)> &eleito, const std::function<void(int, Lote *)> &decidir)
{
    // Employer blocks in list order, a group of them at a time.
    int j = 1;
    while (j < Quantidade()) {
        if (!m_entradas[size_t(j)].EhEmpresa()) {
            if (eleito(j))
                decidir(j, nullptr);
            ++j;
            continue;
        }
        Lote lote(Banco());
        const int inicio = j;
        int vinculos = 0;
        // A block is never split, so a group may pass 10000 links with its last employer. For
        // example, 9,990 links plus an employer with 50 gives 10,040.
        while (j < Quantidade() && m_entradas[size_t(j)].EhEmpresa() && vinculos < kVinculosPorLote
               && int(lote.empresas.size()) < kEmpresasPorLote) {
            const int fim = fimBloco(j);
            int n = 0;
            for (int k = j + 1; k < fim; ++k)
                n += eleito(k) ? 1 : 0;
            // An employer with no eligible link is skipped, though its block is still passed over.
            if (n > 0)
                lote.empresas.push_back({m_entradas[size_t(j)].TipoInscricao, m_entradas[size_t(j)].Inscricao});
            vinculos += n;
            j = fim;
        }
        // `j` has already moved past those blocks, so this goes on with the next ones.
        if (lote.empresas.empty())
            continue;
        carregarLote(lote);
        // Decisions run in list order. The group is written only after all of them, so a refusal
        // never cuts a group write short.
        for (int k = inicio; k < j; ++k)
            if (eleito(k))
                decidir(k, &lote);
        gravarLote(lote);
    }
}

// Re-checks every marked link with the closing rules. The refused ones are unmarked only after all
// groups were written, so their unmarking is not overwritten by a group statement.
std::vector<IdEntrada> TArvore::RevalidarParticipantes(TResponsavel *responsavel, ContextoTarefa *progresso)
{
    const EscopoLogLote log(*this);
    CodigoMensagem.clear();
    const auto marcado = [&](int j) { return m_entradas[size_t(j)].EhVinculo() && m_entradas[size_t(j)].Estado == 1; };
    PlanejarProgresso(progresso, 1, Quantidade(), marcado);
    std::vector<IdEntrada> recusados;
    const auto decidir = [&](int j, Lote *lote) {
        if (progresso)
            progresso->Avancar();
        if (!participarEmLote(j, OperacaoParticipacao::Fechamento, responsavel, lote))
            recusados.push_back(m_entradas[size_t(j)].Id);
    };
    emLotes(marcado, decidir);
    for (IdEntrada id : recusados)
        DesmarcarTrabalhador(id);
    return recusados;
}

void TArvore::DesmarcarTrabalhador(IdEntrada no)
{
    const int p = PosicaoVinculoOuFalha(*this, no);
    const TRecArvore e = m_entradas[size_t(p)];
    // Writes 0 whatever the previous state was. The employer's summary is read from the database,
    // so it must come after this write.
    AtualizarEstadoVinculo(e.Chave(), 0);
    definirEstadoVinculo(p, 0);
    const int pe = PosicaoEmpresa(no);
    if (pe >= 0)
        definirEstadoEmpresa(pe, EstadoEmpresaBase(e.TipoInscricao, e.Inscricao));
}

void TArvore::DesmarcarEmpresa(IdEntrada empresa, const QList<int> &estados)
{
    const int p = PosicaoEmpresaOuFalha(*this, empresa);
    const TRecArvore e = m_entradas[size_t(p)];
    // The database is updated first. The summary below is read from it, so it takes in links whose
    // state the tree shows differently.
    AtualizarEstadoEmpresa(e.TipoInscricao, e.Inscricao, 0, estados);
    for (int j = p + 1, fim = fimBloco(p); j < fim; ++j)
        if (m_entradas[size_t(j)].EhVinculo() && NaFaixa(m_entradas[size_t(j)].Estado, estados))
            definirEstadoVinculo(j, 0);
    // Links outside the listed states keep theirs (withdrawing closings leaves
    // the marked ones marked): the summary follows what is stored.
    definirEstadoEmpresa(p, EstadoEmpresaBase(e.TipoInscricao, e.Inscricao));
}

void TArvore::DesmarcarTodos(const QList<int> &estados)
{
    Primeiro();
    // Every employer with something in the listed states is reset as a whole: one
    // statement and one summary per employer instead of two per link.
    for (int j = 1; j < Quantidade(); ++j) {
        const TRecArvore &e = m_entradas[size_t(j)];
        if (!e.EhEmpresa())
            continue;
        const int fim = fimBloco(j);
        // An employer is reset when its summary, or any link's state, falls in the listed range.
        bool resetar = NaFaixa(e.Estado, estados);
        for (int k = j + 1; !resetar && k < fim; ++k)
            resetar = m_entradas[size_t(k)].EhVinculo() && NaFaixa(m_entradas[size_t(k)].Estado, estados);
        if (resetar)
            DesmarcarEmpresa(e.Id, estados);
        // Jumps to the block's end. The loop's ++j then lands on the next employer.
        j = fim - 1;
    }
}

void TArvore::FecharTrabalhador(IdEntrada no) { DefinirEstadoTrabalhador(no, 2); }

void TArvore::DefinirEstadoTrabalhador(IdEntrada no, int estado)
{
    // An out-of-range state throws before any write.
    if (estado < 0 || estado > 3)
        throw ENegocio(QStringLiteral("Estado de movimento inválido: %1").arg(estado));
    const int p = PosicaoVinculoOuFalha(*this, no);
    AtualizarEstadoVinculo(m_entradas[size_t(p)].Chave(), estado);
    definirEstadoVinculo(p, estado);
}

void TArvore::AtualizarEstadoVinculo(const ChaveVinculo &chave, int novoEstado)
{
    Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = %1 WHERE ")
                          .arg(novoEstado)
                      + chave.Condicao());
}

void TArvore::AtualizarEstadoEmpresa(int tipoInscricao, qint64 inscricao, int novoEstado, const QList<int> &estados)
{
    // An empty list would make an empty IN list, which is not valid SQL, so nothing is written.
    if (estados.isEmpty())
        return;
    Banco()->Executar(QStringLiteral("UPDATE SFGTBG04_VINCULO_EMPREGATICIO SET IC_ESTADO_MOVIMENTO = %1 "
                                     "WHERE NU_TIPO_INSO_EMPRA = %2 AND NU_INSCRICAO = %3 AND IC_ESTADO_MOVIMENTO IN (%4)")
                          .arg(novoEstado)
                          .arg(tipoInscricao)
                          .arg(inscricao)
                          .arg(ListaEstados(estados)));
}

// ---------------------------------------------------------------------------
// Maintenance

void TArvore::inserir(int posicao, TRecArvore entrada)
{
    // Every position from here on shifts, so the indices are dropped.
    m_entradas.insert(m_entradas.begin() + posicao, std::move(entrada));
    invalidarIndices();
    notificarIncluida(posicao);
}

void TArvore::remover(int inicio, int fim)
{
    // Copies are taken before the erase, so observers still get each entry's data.
    const std::vector<TRecArvore> removidas(m_entradas.begin() + inicio, m_entradas.begin() + fim);
    m_entradas.erase(m_entradas.begin() + inicio, m_entradas.begin() + fim);
    invalidarIndices();
    // last first: a node's descendants are reported before the node
    for (auto it = removidas.rbegin(); it != removidas.rend(); ++it) {
        if (m_atual == it->Id)
            m_atual = SemEntrada;
        notificarExcluida(*it);
    }
}

// The parent's kind decides what may go below it and where. A root goes only into an empty tree.
// An employer goes under the root and must be new. A link goes at the end of its employer's block
// and must not exist yet. A change goes after its link's existing changes. A change entry takes no
// children.
IdEntrada TArvore::IncluirNo(IdEntrada pai, const TRecArvore &dados)
{
    TRecArvore e = dados;
    e.Id = NovoId();
    e.Pai = pai;
    int posicao = Quantidade();

    if (pai == SemEntrada) {
        if (!m_entradas.empty())
            throw ENegocio(QStringLiteral("A árvore já tem uma raiz."));
        if (e.Tipo != 'R' && e.Tipo != 'A')
            throw ENegocio(QStringLiteral("A raiz é o responsável (tipo R ou A)."));
        // Root and employer entries never carry link key fields.
        e.Pis = 0;
        e.Categoria = 0;
        e.Admissao = DataNula;
        e.Estado = 0;
        e.Icone = IconeArvore::Raiz;
        posicao = 0;
        inserir(posicao, std::move(e));
        return m_entradas.front().Id;
    }

    const int pp = Posicao(pai);
    if (pp < 0)
        throw ENegocio(QStringLiteral("O nó pai não existe."));
    const TRecArvore p = m_entradas[size_t(pp)];
    if (p.EhRaiz()) {
        if (e.Tipo != 'E' && e.Tipo != 'A')
            throw ENegocio(QStringLiteral("Abaixo da raiz só há empregadores (tipo E ou A)."));
        e.Pis = 0;
        e.Categoria = 0;
        e.Admissao = DataNula;
        e.Estado = 0;
        e.Icone = IconeEmpresa(0);
        // Employers are kept apart by type and inscription; a second entry of one
        // would split its block.
        if (indices().empresas.count(ChaveEmpresa{e.TipoInscricao, e.Inscricao}))
            throw ENegocio(QStringLiteral("O empregador já está na árvore."));
    } else if (p.EhEmpresa()) {
        if (e.Tipo != 'F')
            throw ENegocio(QStringLiteral("Abaixo de um empregador só há vínculos (tipo F)."));
        // A link takes the employer part of its key from its parent.
        e.TipoInscricao = p.TipoInscricao;
        e.Inscricao = p.Inscricao;
        // An out-of-range state becomes 0.
        if (e.Estado < 0 || e.Estado > 3)
            e.Estado = 0;
        e.Icone = IconeVinculo(e.Estado);
        if (posicaoVinculo(e.Chave()) >= 0)
            throw ENegocio(QStringLiteral("O vínculo já está na árvore."));
        // After the employer's last link or change entry.
        posicao = fimBloco(pp);
    } else if (p.EhVinculo()) {
        if (e.Tipo != 'C')
            throw ENegocio(QStringLiteral("Abaixo de um vínculo só há alterações cadastrais (tipo C)."));
        e.TipoInscricao = p.TipoInscricao;
        e.Inscricao = p.Inscricao;
        e.Pis = p.Pis;
        e.Categoria = p.Categoria;
        e.Admissao = p.Admissao;
        e.Estado = 0;
        e.Icone = IconeArvore::AlteracaoPendente;
        posicao = pp + 1;
        // After the link's existing change entries.
        while (posicao < Quantidade() && m_entradas[size_t(posicao)].Pai == p.Id)
            ++posicao;
    } else {
        throw ENegocio(QStringLiteral("Uma alteração cadastral não tem nós abaixo dela."));
    }

    const IdEntrada id = e.Id;
    inserir(posicao, std::move(e));
    // `p` is a copy taken before the insertion, so it still describes the parent.
    if (p.EhEmpresa()) {
        // the worker's name is one for all its links; the bank's names stay
        const QString nome = m_entradas[size_t(posicao)].Texto;
        const qint64 pis = m_entradas[size_t(posicao)].Pis;
        // The worker's name is one for all their links, under any employer. Every link with this
        // PIS takes the new entry's text.
        for (int j = 0; j < Quantidade(); ++j) {
            TRecArvore &x = m_entradas[size_t(j)];
            if (x.EhVinculo() && x.Pis == pis && x.Texto != nome) {
                x.Texto = nome;
                notificarAlterada(j, MudouTexto);
            }
        }
        // For a new change, `pai` is the link, and RecalcularEmpresa walks up from it to the
        // employer.
        RecalcularEmpresa(pai);
    } else if (p.EhVinculo()) {
        RecalcularEmpresa(pai);
    }
    return id;
}

void TArvore::RenomearNo(IdEntrada no, const QString &texto)
{
    const int p = Posicao(no);
    // An unknown id changes nothing. Only entries whose text really changes are reported.
    if (p < 0)
        return;
    const auto renomear = [&](int j) {
        if (m_entradas[size_t(j)].Texto != texto) {
            m_entradas[size_t(j)].Texto = texto;
            notificarAlterada(j, MudouTexto);
        }
    };
    renomear(p);
    const TRecArvore e = m_entradas[size_t(p)];
    // The root of kind 'A' and its employer entry show the same party, so renaming either renames
    // both.
    if (e.Tipo == 'A') {
        // the responsible party that is also an employer is shown twice
        if (e.EhRaiz()) {
            const auto &ix = indices().empresas;
            const auto it = ix.find(ChaveEmpresa{e.TipoInscricao, e.Inscricao});
            if (it != ix.end())
                renomear(it->second);
        } else if (!m_entradas.empty() && m_entradas.front().Tipo == 'A' && MesmaEmpresa(m_entradas.front(), e)) {
            renomear(0);
        }
    } else if (e.EhVinculo()) {
        // Every link of the same PIS takes the name, as in IncluirNo.
        for (int j = 0; j < Quantidade(); ++j)
            if (m_entradas[size_t(j)].EhVinculo() && m_entradas[size_t(j)].Pis == e.Pis)
                renomear(j);
    }
}

void TArvore::AlterarInscricaoEmpresa(IdEntrada empresa, int tipoInscricao, qint64 inscricao)
{
    const int p = PosicaoEmpresaOuFalha(*this, empresa);
    const TRecArvore antes = m_entradas[size_t(p)];
    // The same key again changes nothing and tells nobody.
    if (antes.TipoInscricao == tipoInscricao && antes.Inscricao == inscricao)
        return;
    const int fim = fimBloco(p);
    std::vector<int> alteradas;
    // The employer, its links and its change entries all carry its key.
    for (int j = p; j < fim; ++j)
        alteradas.push_back(j);
    // The root of kind 'A' that is this employer also takes the new key.
    if (antes.Tipo == 'A' && !m_entradas.empty() && m_entradas.front().Tipo == 'A' && MesmaEmpresa(m_entradas.front(), antes))
        alteradas.push_back(0);
    for (int j : alteradas) {
        m_entradas[size_t(j)].TipoInscricao = qint16(tipoInscricao);
        m_entradas[size_t(j)].Inscricao = inscricao;
    }
    // Dropped before the notifications, so an observer may look entries up by the new key.
    invalidarIndices();
    for (int j : alteradas)
        notificarAlterada(j, MudouChave);
}

void TArvore::ExcluirNo(IdEntrada no)
{
    const int p = Posicao(no);
    if (p < 0)
        return;
    const TRecArvore e = m_entradas[size_t(p)];
    if (e.EhRaiz())
        throw ENegocio(QStringLiteral("A raiz da árvore não pode ser excluída."));

    // An employer takes its whole block, a link takes its change entries, and a change goes alone.
    int fim = p + 1;
    if (e.EhEmpresa())
        fim = fimBloco(p);
    else if (e.EhVinculo())
        while (fim < Quantidade() && m_entradas[size_t(fim)].Pai == e.Id)
            ++fim;
    // the employer to recompute, found before the list shifts
    const int pe = e.EhEmpresa() ? -1 : PosicaoEmpresa(no);
    const IdEntrada empresa = pe < 0 ? SemEntrada : m_entradas[size_t(pe)].Id;
    remover(p, fim);
    if (empresa != SemEntrada)
        RecalcularEmpresa(empresa);
}

TRaizArvore TArvore::Raiz() const
{
    TRaizArvore r;
    // An empty tree gives a default root.
    if (m_entradas.empty())
        return r;
    const TRecArvore &e = m_entradas.front();
    r.TipoInscricao = e.TipoInscricao;
    r.Inscricao = e.Inscricao;
    r.Tipo = QString(QLatin1Char(e.Tipo));
    return r;
}

void TArvore::AlterarRaiz(const TRaizArvore &raiz)
{
    // An empty tree, an empty type, or a type other than 'R' or 'A' changes nothing.
    if (m_entradas.empty() || raiz.Tipo.isEmpty())
        return;
    TRecArvore &e = m_entradas.front();
    const char tipo = char(raiz.Tipo.at(0).toLatin1());
    if (tipo != 'R' && tipo != 'A')
        return;
    int mudancas = 0;
    if (e.TipoInscricao != raiz.TipoInscricao || e.Inscricao != raiz.Inscricao) {
        e.TipoInscricao = qint16(raiz.TipoInscricao);
        e.Inscricao = raiz.Inscricao;
        mudancas |= MudouChave;
    }
    if (e.Tipo != tipo) {
        e.Tipo = tipo;
        // A change of type is reported as MudouEstado.
        mudancas |= MudouEstado;
    }
    notificarAlterada(0, mudancas);
}

// ---------------------------------------------------------------------------
// The open movement

Date TArvore::DataPagamentoMovimento()
{
    const Date d = CarregarDataPagamento(*Banco());
    // The process-wide pay date follows the stored opening, which may be none.
    ConfiguracaoGlobal().DataPagamento = d;
    return d;
}

void TArvore::ExcluirAbertura()
{
    // Every opening row is deleted, and the process-wide date is cleared with them.
    Banco()->Executar(QStringLiteral("DELETE FROM SFGTBG01_ABERTURA_RECOLHIMENTO"));
    ConfiguracaoGlobal().DataPagamento = DataNula;
}

bool TArvore::LimparInconsistenciasFechamento()
{
    TInconsistencia log(Banco());
    // Only the inconsistencies logged for the closing file are removed.
    log.NumeroArquivo = ArquivoFechamento;
    return log.ExcluirPorArquivo();
}

namespace {

QString LerNome(TDBUtils &banco, const QString &sql, QString &codigo)
{
    try {
        const auto rs = banco.Abrir(sql);
        // No row gives an empty name and leaves the code untouched.
        if (rs->rowCount() == 0)
            return {};
        return Aparar(rs->field(0).toString()).toUpper();
    } catch (const std::exception &) {
        // Any failure of the query gives "0144" and an empty name.
        codigo = QStringLiteral("0144");
        return {};
    }
}

} // namespace

QString TArvore::NomeEmpresaAtual()
{
    const TRecArvore e = RegAtual();
    // An entry without an employer key gives an empty name without any query.
    if (e.TipoInscricao == 0 || e.Inscricao == 0)
        return {};
    return LerNome(*Banco(),
                   QStringLiteral("SELECT NO_RAZAO_SOCIAL FROM SFGTBG02_EMPRESA WHERE NU_TIPO_INSO_EMPRA = %1 AND NU_INSCRICAO = %2")
                       .arg(e.TipoInscricao)
                       .arg(e.Inscricao),
                   CodigoMensagem);
}

QString TArvore::NomeTrabalhadorAtual()
{
    const TRecArvore e = RegAtual();
    // No PIS, as on the root or an employer entry, gives an empty name without any query.
    if (e.Pis == 0)
        return {};
    return LerNome(*Banco(), QStringLiteral("SELECT NO_EMPREGADO FROM SFGTBG03_EMPREGADO WHERE NU_PIS = %1").arg(e.Pis),
                   CodigoMensagem);
}

} // namespace tolv
