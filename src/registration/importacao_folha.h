#pragma once

#include "core/chave_vinculo.h"
#include "core/date.h"
#include "core/db_utils.h"
#include "core/reg_registro.h"
#include "registration/estabelecimento.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace tolv {

class CadastroGravado;
class ContextoTarefa;
class TInconsistencia;
struct ComplementoFolha;
struct FolhaLida;
struct InconsistenciaFolha;

// What a successful import loaded.
struct ResumoImportacaoFolha {
    int Empregadores = 0;        // records 10
    int EmpregadoresNovos = 0;   // of them, not registered before
    int Trabalhadores = 0;       // distinct PIS
    int Vinculos = 0;            // records 40
    int VinculosNovos = 0;       // of them, not registered before
    int LinhasComplemento = 0;   // competences stored from records 43, 44 and 45
    Date DataRecolhimento = DataNula;  // pay date of the header
    // Stored, but worth a look: each complement competence whose deposit went
    // without interest because the simplified-index table lacks its row.
    QStringList Avisos;
};

struct ChaveEmpregador {
    int TipoInscricao = 0;
    qint64 Inscricao = 0;
    bool operator==(const ChaveEmpregador &) const = default;
};

// What a committed import changed that a view of the registration shows.
struct AlteracoesImportacaoFolha {
    bool RaizAlterada = false;
    TRaizArvore Raiz;  // the root once the file is in
    QVector<ChaveEmpregador> EmpregadoresIncluidos, EmpregadoresAlterados;
    QVector<ChaveVinculo> VinculosIncluidos, VinculosAlterados;
};

struct ResultadoImportacaoFolha {
    bool Importado = false;  // the file was checked and committed
    // The last inconsistency code logged ("0396" when a code is missing from the
    // catalog), kCodigoIndicesNaoCarregados without index tables, or empty.
    QString CodigoMensagem;
    ResumoImportacaoFolha Resumo;
    AlteracoesImportacaoFolha Alteracoes;  // empty unless Importado
};

// The payroll import: the file's structure (from its reader), then the keys and
// every field against the business rules and the stored registration, each
// violation logged as an inconsistency of kind 1 (the previous import's are
// deleted first); only a file where nothing at all was logged is loaded, in one
// transaction. Whether an employer or a link is already registered is read from
// the database.
class TImportacaoFolha {
public:
    // `banco`: null is the process-wide connection.
    explicit TImportacaoFolha(TDBUtils *banco = nullptr);
    ~TImportacaoFolha();

    // Not owned; null runs without progress and without cancel.
    void DefinirContexto(ContextoTarefa *contexto) { m_contexto = contexto; }
    // The gauge is planned whole: five steps a line, then the entries a view of
    // the registration will read again after the load (by default the stored
    // root, employers and links, plus those the file adds).
    void DefinirEntradasVisualizacao(std::optional<int> entradas) { m_entradasVisualizacao = entradas; }

    // Imports the file; a file that cannot be read logs 0151 with its name.
    ResultadoImportacaoFolha Importar(const QString &nomeArquivo);

private:
    struct Objetos;

    ResultadoImportacaoFolha executar(const QString &nomeArquivo);
    bool Cancelado() const;
    void Avancar();
    int EntradasNovas(const QStringList &linhas) const;

    // Logs one row of kind 1 and sets the run's code; a code missing from the
    // catalog raises EInconsistenciaNaoCatalogada.
    void Registrar(const InconsistenciaFolha &inconsistencia);
    // The current line's context (m_indice, m_tipo).
    void Registrar(const QString &codigo, const QString &conteudo);
    // Logs the object's code when `ok` is false; returns `ok`.
    bool Conferir(bool ok, const TNegocio &objeto, const QString &conteudo);
    // "Digits" rule: 0011 with caption + value when the value is not all digits.
    bool ConferirDigitos(const QString &valor, const QString &legenda);
    // A field the layout gives as digits: as ConferirDigitos, and 0011 with the
    // caption alone when it is all blanks (absence is written as zeros).
    bool ConferirNumero(const QString &valor, const QString &legenda);
    // A date field: 0212 with caption + value when it is not a date.
    bool ConferirData(const QString &valor, const QString &legenda);

    // Phases after the structure; each true when it logged nothing.
    bool VerificarChaves();
    bool VerificarCampos();
    bool Carregar();

    void VerificarCabecalho(const QString &linha);
    void VerificarEmpregador(const QString &linha);
    void VerificarTrabalhador(const QString &linha);
    void VerificarComplemento(const QString &linha, int tipo);
    void VerificarTrailer(const QString &linha);

    void LerResponsavel(const QString &linha);
    void LerEmpresa(const QString &linha);
    void LerTrabalhador(const QString &linha);
    ComplementoFolha LerComplemento(const QString &linha, int tipo);

    bool AplicarLinha(const QString &linha, int tipo, QString &competenciaFalha);
    bool AplicarResponsavel(const QString &linha);
    bool AplicarEmpresa(const QString &linha);
    bool AplicarTrabalhador(const QString &linha);
    bool AplicarComplemento(const QString &linha, int tipo, QString &competenciaFalha);

    TDBUtils &m_banco;
    ContextoTarefa *m_contexto = nullptr;
    std::optional<int> m_entradasVisualizacao;

    // State of a run.
    std::unique_ptr<TInconsistencia> m_log;
    std::unique_ptr<Objetos> m_obj;
    std::unique_ptr<CadastroGravado> m_cadastro;
    std::unique_ptr<FolhaLida> m_folha;
    QString m_codigo;           // the run's message code
    bool m_arquivoValido = true;  // false once anything was logged in the run
    QString m_codigoCarga;        // why the line being loaded failed
    int m_indice = 0;  // line being checked or loaded
    int m_tipo = 0;    // its record type
    QHash<QString, bool> m_competencias;  // record type + yyyymm of the current worker block
    Date m_dataEdital = DataNula;
    // Type-40 entries of each PIS, for the admission check against the other lines.
    QHash<qint64, TArrRegRegistro> m_admissoesPorPis;
    ResumoImportacaoFolha m_resumo;
    AlteracoesImportacaoFolha m_alteracoes;
};

} // namespace tolv
