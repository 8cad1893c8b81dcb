/*
 * Builds the fixed-width rescission file for every link in movement state 1. Gerar writes header
 * record 00, then one employer block (record 10) per employer, with records 40, 42 and complements
 * for each link. It closes every block with its barcode and ends with the trailer. Along the way
 * it fills the employer and worker guides and a provisional protocol, then writes the protocol
 * lines, the .TLV and its control file. Data problems go to the closing log through registrar,
 * which sets CodigoMensagem; a non-empty code makes Gerar return false, while database write
 * failures throw. Registrar, Pedido and RemoverArquivos rely on the Identificador and file name
 * Gerar sets.
 */
#include "geracao_rescisorio.h"

#include "calculation/carga_calculo.h"
#include "calculation/datas_indices.h"
#include "calculation/tabelas_indices.h"
#include "core/errors.h"
#include "core/formatos.h"
#include "core/ibx_utils.h"
#include "core/program_directory.h"
#include "core/tipo_arquivo.h"
#include "fixedwidth/arquivo.h"
#include "fixedwidth/linha_fixa.h"
#include "guides/codigo_barras.h"
#include "guides/guia_empresa.h"
#include "guides/guia_trabalhador.h"
#include "guides/preenchimento_guia.h"
#include "registration/endereco.h"
#include "registration/referencias_cadastro.h"
#include "registration/responsavel.h"
#include "transmission/protocolo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <array>
#include <unordered_map>
#include <vector>

namespace tolv {

namespace {

// Values as the layout wants them: texts upper-cased, numbers as digits, dates
// "ddmmyyyy" ("00000000" for none), amounts in centavos.
QString Maiusculas(const QString &s) { return s.toUpper(); }
// Numbers are written in plain decimal with no padding; the writer is left to fit them to the
// field.
QString Numero(qint64 n) { return QString::number(n); }
QString Centavos(Money m) { return QString::number(m.centavos()); }
// An invalid date or one with serial 0 or less is written as "00000000".
QString Data(Date d)
{
    return d.isRealDate() && d.serial() > 0 ? FormatarData(QStringLiteral("ddmmyyyy"), d) : QStringLiteral("00000000");
}

// Unlike Data, an invalid admission date yields an empty text for the log.
QString DataAdmissaoTexto(Date d) { return d.isRealDate() ? FormatarData(QStringLiteral("ddmmyyyy"), d) : QString(); }

} // namespace

// One participating link with everything its records need.
struct GeracaoRescisorio::Vinculo {
    // The link's key: inscription type, inscription, PIS, category and admission date, read by
    // chaveDaLinha.
    ChaveVinculo Chave;
    // employer
    QString RazaoSocial, Logradouro, Bairro, Localidade, Uf, Cep, Ddd, Telefone, Fpas, Cnae;
    int Simples = 0;
    // worker and link
    QString Nome, Ctps, SerieCtps, GrauInstrucao, Cpf, Cbo, CodigoMovimentacao, Saque, Reposicao, Banco, Agencia, Conta;
    int Sexo = 0, AvisoPrevio = 0, Horas = 0, TipoTomador = 0;
    qint64 InscricaoTomador = 0;
    Date Nascimento = DataNula, Opcao = DataNula, Movimentacao = DataNula, InicioAviso = DataNula, Dissidio = DataNula;
    // termination
    Money ValorDissidio, RemuneracaoAnterior, RemuneracaoRescisao, ValorAviso, Pensao;
    QString TipoPensao;
    // True when the link has at least one change of type 406; written as "S" or "N" in record 40.
    bool Alteracao = false;
};

struct GeracaoRescisorio::Dados {
    TDBUtils &banco;
    QString certificado;
    // Own connection for the closing log: its rows are committed one by one and
    // survive the rollback of the closing.
    std::unique_ptr<TIbxUtils> conexaoLog;
    // Built on the closing's connection; Gerar points its Sql at the separate log connection, or
    // null when there is none.
    TArquivo log;
    TResponsavel responsavel;
    Date pagamento = DataNula;
    std::unique_ptr<TabelasIndices> tabelas;
    std::unique_ptr<TCalculo> calculo;
    std::unique_ptr<GravadorParcelas> gravador;  // the parcels of every link, one prepared statement
    std::unique_ptr<TReferenciasCadastro> referencias;
    // Calculation inputs of the state-1 links; emplace keeps the first entry met for a key.
    std::unordered_map<ChaveVinculo, VinculoCalculo, HashChaveVinculo> entradas;
    // complement lines of each link, by kind 1..3
    std::unordered_map<ChaveVinculo, std::array<std::vector<ParComplemento>, 3>, HashChaveVinculo> complementos;
    TProtocolo protocolo;
    TGuiaEmpresa guiaEmpresa;
    TGuiaTrabalhador guiaTrabalhador;
    EscritorRescisorio escritor;

    // the open employer block
    bool blocoAberto = false;
    int tipoBloco = 0;
    qint64 inscricaoBloco = 0;

    explicit Dados(TDBUtils &b) : banco(b), log(&b), responsavel(&b), protocolo(&b), guiaEmpresa(&b), guiaTrabalhador(&b)
    {
    }
    // The log's Sql may point at conexaoLog; it is cleared before the members are destroyed.
    ~Dados() { log.Sql = nullptr; }
};

GeracaoRescisorio::GeracaoRescisorio(TDBUtils &banco, const QString &certificado)
    : d(std::make_unique<Dados>(banco))
{
    // The protocol is tied to the rescission file number and the certificate text given by the
    // caller.
    d->certificado = certificado;
    d->log.TipoArquivo = ArquivoFechamento;
    d->responsavel.CarregarResponsavel();
    d->protocolo.NumeroArquivo = kArquivoRescisorio;
    d->protocolo.Certificado = certificado;
}

GeracaoRescisorio::~GeracaoRescisorio() = default;

// Writes one row to the closing log. With a link, the row carries its worker, PIS padded to 11
// digits and employer inscription padded to 14. Without one, only the responsible's data. Either
// way CodigoMensagem takes the log's message code, which is what stops Gerar.
void GeracaoRescisorio::registrar(int codigo, const QString &tipoRegistro, const Vinculo *v)
{
    const TResponsavel &r = d->responsavel;
    if (v)
        d->log.RegistrarInconsistencia({}, tipoRegistro, v->Nome, DataAdmissaoTexto(v->Chave.Admissao),
                                       QString::number(v->Chave.Categoria),
                                       CompletarZeros(QString::number(v->Chave.Pis), 11), v->RazaoSocial,
                                       CompletarZeros(QString::number(v->Chave.Inscricao), 14),
                                       QString::number(v->Chave.TipoInscricao), r.RazaoSocial, r.Inscricao,
                                       QString::number(r.TipoInscricao), codigo, 0);
    else
        d->log.RegistrarInconsistencia({}, tipoRegistro, {}, {}, {}, {}, {}, {}, {}, r.RazaoSocial, r.Inscricao,
                                       QString::number(r.TipoInscricao), codigo, 0);
    CodigoMensagem = d->log.CodigoMensagem;
}

// Header-level errors are logged under record type "00" with no link.
void GeracaoRescisorio::RegistrarCabecalho(int codigo) { registrar(codigo, QStringLiteral("00"), nullptr); }

// A record the writer refused is not a line of 500 characters.
bool GeracaoRescisorio::escrever(bool escrito)
{
    // Code 377 marks a record the writer refused; the caller stops on false.
    if (!escrito)
        RegistrarCabecalho(377);
    return escrito;
}

namespace {

// Link rows in file order, with employer, worker and termination.
const char *const kSqlVinculos =
    "SELECT V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, V.NU_PIS, V.NU_CATEGORIA, V.DT_ADMISSAO_VINCULO, "
    "V.CO_MOVIMENTACAO, V.CO_CBO, V.CO_SAQUE, V.DT_OPCAO, V.NU_TIPO_INSO_TMDR, V.NU_INSCRICAO_TMDR, "
    "V.IC_AVISO_PREVIO, V.DT_INICIO_AVISO_PRVO, V.IC_REPOSICAO_VAGAS, V.QT_HORAS_TRBS_SMNA, "
    "V.DT_MOVIMENTACAO_VINCULO, V.NU_BANCO_CONTA, V.NU_AGENCIA_CONTA, V.NU_CONTA_BANCARIA, "
    "T.NO_EMPREGADO, T.NU_CTPS, T.NU_SERIE_CTPS, T.IC_SEXO, T.DT_NASCIMENTO, T.NU_GRAU_INSTRUCAO, T.NU_INSCRICAO_CPF, "
    "R.DT_DISSIDIO, R.VR_DISSIDIO, R.VR_REMUNERACAO_ANTERIOR_RSCSO, R.VR_REMUNERACAO_RESCISAO, R.VR_AVISO_PREVIO, "
    "R.IC_TIPO_PNSO_ALMNA, R.VR_PENSAO_ALMNA, "
    "E.NO_RAZAO_SOCIAL, E.DE_LOGRADOURO, E.NO_BAIRRO, E.NU_CEP, E.NO_LOCALIDADE, E.SG_UF, E.NU_DDD, E.NU_TELEFONE, "
    "E.NU_SIMPLES, E.NU_INSS, E.NU_IBGE, "
    "(SELECT COUNT(*) FROM SFGTBG05_ALTERACAO_CADASTRAL A WHERE A.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA "
    "AND A.NU_INSCRICAO = V.NU_INSCRICAO AND A.NU_PIS = V.NU_PIS AND A.NU_CATEGORIA = V.NU_CATEGORIA "
    "AND A.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO AND A.NU_TIPO_ALTERACAO = 406) AS QT_ALTERACAO "
    "FROM SFGTBG04_VINCULO_EMPREGATICIO V "
    "JOIN SFGTBG03_EMPREGADO T ON T.NU_PIS = V.NU_PIS "
    "JOIN SFGTBG02_EMPRESA E ON E.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA AND E.NU_INSCRICAO = V.NU_INSCRICAO "
    "LEFT JOIN SFGTBG06_INFORMACAO_RESCISAO R ON R.NU_TIPO_INSO_EMPRA = V.NU_TIPO_INSO_EMPRA "
    "AND R.NU_INSCRICAO = V.NU_INSCRICAO AND R.NU_PIS = V.NU_PIS AND R.NU_CATEGORIA = V.NU_CATEGORIA "
    "AND R.DT_ADMISSAO_VINCULO = V.DT_ADMISSAO_VINCULO "
    "WHERE V.IC_ESTADO_MOVIMENTO = 1 "
    "ORDER BY V.NU_TIPO_INSO_EMPRA, V.NU_INSCRICAO, V.NU_PIS, V.DT_ADMISSAO_VINCULO, V.NU_CATEGORIA";

const char *const kSqlComplementos =
    "SELECT C.NU_TIPO_INSO_EMPRA, C.NU_INSCRICAO, C.NU_PIS, C.NU_CATEGORIA, C.DT_ADMISSAO_VINCULO, C.NU_COMPLEMENTO, "
    "C.AA_COMPETENCIA, C.MM_COMPETENCIA, C.VR_REMUNERACAO FROM SFGTBG07_COMPLEMENTO_SALDO C "
    "JOIN SFGTBG04_VINCULO_EMPREGATICIO V ON V.NU_TIPO_INSO_EMPRA = C.NU_TIPO_INSO_EMPRA "
    "AND V.NU_INSCRICAO = C.NU_INSCRICAO AND V.NU_PIS = C.NU_PIS AND V.NU_CATEGORIA = C.NU_CATEGORIA "
    "AND V.DT_ADMISSAO_VINCULO = C.DT_ADMISSAO_VINCULO "
    "WHERE V.IC_ESTADO_MOVIMENTO = 1 AND C.NU_COMPLEMENTO BETWEEN 1 AND 3 "
    "ORDER BY C.NU_TIPO_INSO_EMPRA, C.NU_INSCRICAO, C.NU_PIS, C.NU_CATEGORIA, C.DT_ADMISSAO_VINCULO, "
    "C.NU_COMPLEMENTO, C.AA_COMPETENCIA, C.MM_COMPETENCIA";

// Both queries start with the same five key columns in the same order, so one reader serves both.
ChaveVinculo chaveDaLinha(const ResultSet &rs)
{
    ChaveVinculo c;
    c.TipoInscricao = rs.field(0).toInt();
    c.Inscricao = rs.field(1).toInt64();
    c.Pis = rs.field(2).toInt64();
    c.Categoria = rs.field(3).toInt();
    c.Admissao = rs.field(4).toDate();
    return c;
}

// digitos returns empty for a NULL column; texto takes whatever the field's text conversion gives.
QString texto(const ResultSet &rs, const char *coluna) { return rs.field(QLatin1String(coluna)).toString().trimmed(); }
QString digitos(const ResultSet &rs, const char *coluna)
{
    const Field f = rs.field(QLatin1String(coluna));
    return f.isNull() ? QString() : f.toString().trimmed();
}
Date dataColuna(const ResultSet &rs, const char *coluna)
{
    const Field f = rs.field(QLatin1String(coluna));
    return f.isNull() ? DataNula : f.toDate();
}

} // namespace

bool GeracaoRescisorio::Gerar(ContextoTarefa *contexto)
{
    // Every output field is reset and the writer replaced, so a failed earlier run leaves nothing
    // behind.
    ResultadoEnvio = -1;
    ProtocoloTexto.clear();
    DataEnvioTexto.clear();
    CodigoMensagem.clear();
    d->escritor = EscritorRescisorio();
    Totais = {};
    Empregadores = 0;
    Cancelado = false;
    TDBUtils &banco = d->banco;

    // The separate log connection is tried once, only for a TIbxUtils with a database path; if
    // connecting throws, it stays absent and the log writes without it.
    if (!d->conexaoLog) {
        if (auto *ibx = dynamic_cast<TIbxUtils *>(&banco); ibx && !banco.CaminhoBanco.isEmpty()) {
            auto log = std::make_unique<TIbxUtils>();
            log->CaminhoBanco = banco.CaminhoBanco;
            log->Usuario = banco.Usuario;
            log->Senha = banco.Senha;
            try {
                log->Conectar();
                d->conexaoLog = std::move(log);
            } catch (const std::exception &) {
                // without it the rows share the closing's fate
            }
        }
    }
    d->log.Sql = d->conexaoLog.get();
    d->log.TipoArquivo = ArquivoFechamento;
    // Empties the closing log so only this run's rows remain.
    d->log.LimparInconsistencias();

    d->pagamento = CarregarDataPagamento(banco);
    d->tabelas = std::make_unique<TabelasIndices>();
    d->tabelas->Carregar(banco);
    // The notice of a missing simplified index is written through the log connection when there is
    // one, so it too survives a rollback.
    TDBUtils &log = d->conexaoLog ? static_cast<TDBUtils &>(*d->conexaoLog) : banco;
    d->calculo = std::make_unique<TCalculo>(*d->tabelas, d->pagamento, [&log] { RegistrarFaltaIndiceSimplificado(log); });
    d->gravador = std::make_unique<GravadorParcelas>(d->banco);
    d->referencias = std::make_unique<TReferenciasCadastro>(banco);

    // The links with everything their records need (one query each).
    const auto rs = banco.Abrir(QLatin1String(kSqlVinculos));
    std::vector<Vinculo> vinculos;
    vinculos.reserve(size_t(rs->rowCount()));
    for (int i = 0; i < rs->rowCount(); ++i) {
        rs->moveTo(i);
        Vinculo v;
        v.Chave = chaveDaLinha(*rs);
        v.CodigoMovimentacao = texto(*rs, "CO_MOVIMENTACAO");
        v.Cbo = texto(*rs, "CO_CBO");
        v.Saque = texto(*rs, "CO_SAQUE");
        v.Opcao = dataColuna(*rs, "DT_OPCAO");
        v.TipoTomador = rs->field(QStringLiteral("NU_TIPO_INSO_TMDR")).toInt();
        v.InscricaoTomador = rs->field(QStringLiteral("NU_INSCRICAO_TMDR")).toInt64();
        v.AvisoPrevio = rs->field(QStringLiteral("IC_AVISO_PREVIO")).toInt();
        v.InicioAviso = dataColuna(*rs, "DT_INICIO_AVISO_PRVO");
        v.Reposicao = texto(*rs, "IC_REPOSICAO_VAGAS");
        v.Horas = rs->field(QStringLiteral("QT_HORAS_TRBS_SMNA")).toInt();
        v.Movimentacao = dataColuna(*rs, "DT_MOVIMENTACAO_VINCULO");
        v.Banco = digitos(*rs, "NU_BANCO_CONTA");
        v.Agencia = texto(*rs, "NU_AGENCIA_CONTA");
        v.Conta = texto(*rs, "NU_CONTA_BANCARIA");
        v.Nome = texto(*rs, "NO_EMPREGADO");
        v.Ctps = texto(*rs, "NU_CTPS");
        v.SerieCtps = texto(*rs, "NU_SERIE_CTPS");
        v.Sexo = rs->field(QStringLiteral("IC_SEXO")).toInt();
        v.Nascimento = dataColuna(*rs, "DT_NASCIMENTO");
        v.GrauInstrucao = digitos(*rs, "NU_GRAU_INSTRUCAO");
        v.Cpf = digitos(*rs, "NU_INSCRICAO_CPF");
        v.Dissidio = dataColuna(*rs, "DT_DISSIDIO");
        v.ValorDissidio = rs->field(QStringLiteral("VR_DISSIDIO")).toMoney();
        v.RemuneracaoAnterior = rs->field(QStringLiteral("VR_REMUNERACAO_ANTERIOR_RSCSO")).toMoney();
        v.RemuneracaoRescisao = rs->field(QStringLiteral("VR_REMUNERACAO_RESCISAO")).toMoney();
        v.ValorAviso = rs->field(QStringLiteral("VR_AVISO_PREVIO")).toMoney();
        // Upper-cased so the "P" and "V" tests in record 40 match either case.
        v.TipoPensao = texto(*rs, "IC_TIPO_PNSO_ALMNA").toUpper();
        v.Pensao = rs->field(QStringLiteral("VR_PENSAO_ALMNA")).toMoney();
        v.RazaoSocial = texto(*rs, "NO_RAZAO_SOCIAL");
        v.Logradouro = texto(*rs, "DE_LOGRADOURO");
        v.Bairro = texto(*rs, "NO_BAIRRO");
        v.Cep = digitos(*rs, "NU_CEP");
        v.Localidade = texto(*rs, "NO_LOCALIDADE");
        v.Uf = texto(*rs, "SG_UF");
        v.Ddd = digitos(*rs, "NU_DDD");
        v.Telefone = digitos(*rs, "NU_TELEFONE");
        v.Simples = rs->field(QStringLiteral("NU_SIMPLES")).toInt();
        v.Fpas = digitos(*rs, "NU_INSS");
        v.Cnae = digitos(*rs, "NU_IBGE");
        v.Alteracao = rs->field(QStringLiteral("QT_ALTERACAO")).toInt() > 0;
        vinculos.push_back(std::move(v));
    }
    FiltroCalculo filtro;
    // Only state-1 links, the same set the link query selects.
    filtro.Estados = {1};
    for (VinculoCalculo &e : CarregarVinculosCalculo(banco, filtro))
        d->entradas.emplace(e.Chave, std::move(e));
    const auto rc = banco.Abrir(QLatin1String(kSqlComplementos));
    for (int i = 0; i < rc->rowCount(); ++i) {
        rc->moveTo(i);
        const int tipo = rc->field(5).toInt();
        // The query limits kinds to 1..3, so tipo - 1 stays in 0..2; each line holds year, month
        // and the amount in centavos as text.
        d->complementos[chaveDaLinha(*rc)][size_t(tipo - 1)].push_back(
            {QString::number(rc->field(6).toInt()), QString::number(rc->field(7).toInt()),
             QString::number(rc->field(8).toMoney().centavos())});
    }

    if (contexto) {
        // One unit per link plus the three Avancar calls before the loop: 4 links give a maximum
        // of 7.
        contexto->DefinirMaximo(int(vinculos.size()) + 3);
        contexto->IniciarEtapa(1);
        contexto->Avancar();
    }

    // Inserted now with provisional values; Registrar later replaces it with the module's
    // protocol.
    d->protocolo.IncluirProvisorio();
    if (contexto)
        contexto->Avancar();

    // Record 00.
    {
        TResponsavel &r = d->responsavel;
        QString versao = RemoverPontos(VersaoSistema(false, &banco).trimmed());
        // Dots removed, then cut to 5 characters or left-padded with zeros: "1.2.3" becomes "123"
        // and then "00123"; "1.10.20" becomes "11020".
        versao = versao.size() >= 5 ? versao.left(5) : versao.rightJustified(5, QLatin1Char('0'));
        using C = Campo00;
        Registro00 h;
        h[C::TipoInscricao] = Numero(r.TipoInscricao);
        h[C::Inscricao] = ExtrairDigitos(r.Inscricao);
        h[C::RazaoSocial] = Maiusculas(r.RazaoSocial);
        h[C::Contato] = Maiusculas(r.Contato);
        h[C::Logradouro] = Maiusculas(r.Endereco().Logradouro);
        h[C::Bairro] = Maiusculas(r.Endereco().Bairro);
        h[C::Cep] = ExtrairDigitos(r.Endereco().Cep);
        h[C::Localidade] = Maiusculas(r.Endereco().Localidade);
        h[C::Uf] = Maiusculas(r.Endereco().Uf);
        h[C::Ddd] = ExtrairDigitos(r.Ddd);
        h[C::Telefone] = ExtrairDigitos(r.Telefone);
        h[C::Email] = Maiusculas(r.Email);
        h[C::Versao] = versao;
        h[C::DataPagamento] = Data(d->pagamento);
        h[C::DataGeracao] = FormatarDataHora(QStringLiteral("ddmmyyyyhhnnss"), DateTime::currentDateTime());
        // The identifier is derived from the header's text up to its own field, then stored in the
        // protocol and in the header.
        Identificador = IdentificadorArquivo(EscreverAte(h, C::Identificador), banco);
        d->protocolo.IdentificadorArquivo = Identificador;
        h[C::Identificador] = Identificador;
        h[C::Certificado] = d->certificado;
        if (!escrever(d->escritor.Cabecalho(h)))
            return false;
    }
    if (contexto)
        contexto->Avancar();

    for (const Vinculo &v : vinculos) {
        if (contexto && contexto->Cancelado()) {
            Cancelado = true;
            return false;
        }
        // Rows are ordered by inscription type and inscription, so a change in either starts a new
        // block and each employer gets exactly one.
        const bool novoEmpregador = !d->blocoAberto || v.Chave.TipoInscricao != d->tipoBloco
            || v.Chave.Inscricao != d->inscricaoBloco;
        if (novoEmpregador) {
            // Closing the previous block can log an error, which the next test catches before a
            // new block opens.
            if (d->blocoAberto)
                fecharBloco();
            if (!CodigoMensagem.isEmpty())
                return false;
            using C = Campo10;
            Registro10 e;
            e[C::TipoInscricao] = Numero(v.Chave.TipoInscricao);
            e[C::Inscricao] = Numero(v.Chave.Inscricao);
            e[C::RazaoSocial] = Maiusculas(v.RazaoSocial);
            e[C::Logradouro] = Maiusculas(v.Logradouro);
            e[C::Bairro] = Maiusculas(v.Bairro);
            e[C::Cep] = ExtrairDigitos(v.Cep);
            e[C::Localidade] = Maiusculas(v.Localidade);
            e[C::Uf] = Maiusculas(v.Uf);
            e[C::Ddd] = ExtrairDigitos(v.Ddd);
            e[C::Telefone] = ExtrairDigitos(v.Telefone);
            e[C::Simples] = Numero(v.Simples);
            e[C::Fpas] = ExtrairDigitos(v.Fpas);
            e[C::Cnae] = ExtrairDigitos(v.Cnae);
            if (!escrever(d->escritor.Empregador(e)))
                return false;
            d->blocoAberto = true;
            d->tipoBloco = v.Chave.TipoInscricao;
            d->inscricaoBloco = v.Chave.Inscricao;
            PreencherGuiaEmpresa(d->escritor.Ultimo<Campo10>(), d->guiaEmpresa, d->pagamento);
            // The guide is saved with the provisional code; fecharBloco swaps it for the digitable
            // line once the block's total is known.
            d->guiaEmpresa.CodigoBarras = kCodigoProvisorio;
            if (!d->guiaEmpresa.GravarValidada())
                throw DatabaseError(QStringLiteral("Falha ao gravar a guia da empresa: ") + banco.UltimoErro);
            if (!d->protocolo.IncluirEmpresa(v.Chave.TipoInscricao, v.Chave.Inscricao, v.RazaoSocial, {}, {},
                                             d->pagamento))
                throw DatabaseError(QStringLiteral("Falha ao gravar a empresa do protocolo: ") + banco.UltimoErro);
        }
        // Failures inside escreverVinculo show up through CodigoMensagem, tested below, not
        // through its return value.
        escreverVinculo(v);
        if (contexto)
            contexto->Avancar();
        if (!CodigoMensagem.isEmpty())
            return false;
    }
    if (d->blocoAberto)
        fecharBloco();
    if (!CodigoMensagem.isEmpty())
        return false;
    if (!escrever(d->escritor.Trailer()))
        return false;
    // Read only after the trailer, when the writer's totals are complete.
    Totais = d->escritor.Totais();
    Empregadores = d->escritor.Empregadores();

    // Protocol lines are numbered from 1 in file order.
    d->protocolo.RecalcularTotaisEmpresas();
    const QStringList &linhas = d->escritor.Linhas();
    for (int i = 0; i < linhas.size(); ++i)
        if (!d->protocolo.IncluirLinha(i + 1, linhas.at(i)))
            throw DatabaseError(QStringLiteral("Falha ao gravar as linhas do protocolo: ") + banco.UltimoErro);
    if (contexto) {
        contexto->ConcluirEtapa(1);
        contexto->IniciarEtapa(2);
    }

    const QString pasta = ProgramDirectory::tempDir();
    QDir().mkpath(pasta);
    // Base name "VESK" plus the current date-time; CaminhoTlv and CaminhoTl1 are built from it.
    m_nomeArquivo = pasta + QStringLiteral("/VESK") + FormatarDataHora(QStringLiteral("yyyymmddhhnnss"), DateTime::currentDateTime());
    if (!GravarLinhas(CaminhoTlv(), linhas))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(CaminhoTlv()));
    if (!GravarArquivoControle(CaminhoTlv()))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(CaminhoTl1()));
    // A cancel is checked once more after the files exist; the caller then removes them.
    if (contexto && contexto->Cancelado()) {
        Cancelado = true;
        return false;
    }
    return true;
}

bool GeracaoRescisorio::escreverVinculo(const Vinculo &v)
{
    // A link with no calculation entry gets no total and is logged with 422, as is a negative
    // total.
    const auto it = d->entradas.find(v.Chave);
    std::optional<Money> total;
    if (it != d->entradas.end())
        total = Gravar(d->banco, *d->calculo, it->second, d->gravador.get());
    if (!total || *total < Money()) {
        registrar(422, QStringLiteral("40"), &v);
        return false;
    }
    const TCalculo &c = *d->calculo;
    const Money baseMulta = c.BaseMulta();
    // Uses the first rate entry, in the order Aliquotas returns them, whose year*100+month is not
    // after the movement's month. If its minimum balance exceeds the fine base, the link is logged
    // with 449. An invalid movement date gives 0, so no entry matches and the check is skipped.
    if (baseMulta > Money()) {
        const int alvo = v.Movimentacao.isRealDate() ? v.Movimentacao.year() * 100 + v.Movimentacao.month() : 0;
        for (const AliquotaCategoria &a : d->referencias->Aliquotas(v.Chave.Categoria)) {
            if (a.Ano * 100 + a.Mes <= alvo) {
                if (a.SaldoMinimo > baseMulta) {
                    registrar(449, QStringLiteral("40"), &v);
                    return false;
                }
                break;
            }
        }
    }

    const ChaveRegistroGuia chave{Numero(v.Chave.TipoInscricao), Numero(v.Chave.Inscricao), Numero(v.TipoTomador),
                                  Numero(v.InscricaoTomador),    Numero(v.Chave.Pis),       Data(v.Chave.Admissao),
                                  Numero(v.Chave.Categoria)};
    const auto &p = c.Parcelas;
    {
        using C = Campo40;
        Registro40 t;
        DefinirChave(t, chave);
        t[C::Nome] = Maiusculas(v.Nome);
        t[C::Alteracao] = v.Alteracao ? QStringLiteral("S") : QStringLiteral("N");
        t[C::Ctps] = ExtrairDigitos(v.Ctps);
        t[C::SerieCtps] = ExtrairDigitos(v.SerieCtps);
        t[C::Opcao] = Data(v.Opcao);
        t[C::Nascimento] = Data(v.Nascimento);
        t[C::Movimentacao] = Data(v.Movimentacao);
        t[C::CodigoMovimentacao] = Maiusculas(v.CodigoMovimentacao);
        t[C::Dissidio] = Data(v.Dissidio);
        t[C::AvisoPrevio] = Numero(v.AvisoPrevio);
        t[C::Cbo] = Maiusculas(v.Cbo);
        t[C::Sexo] = Numero(v.Sexo);
        t[C::GrauInstrucao] = ExtrairDigitos(v.GrauInstrucao);
        t[C::Horas] = Numero(v.Horas);
        t[C::Saque] = Maiusculas(v.Saque);
        t[C::InicioAviso] = Data(v.InicioAviso);
        t[C::Reposicao] = Maiusculas(v.Reposicao);
        t[C::ValorDissidio] = Centavos(v.ValorDissidio);
        t[C::TipoPensao] = Maiusculas(v.TipoPensao);
        // the percentage for "P", the value for "V"; the other field stays zero
        if (v.TipoPensao == QLatin1String("P"))
            t[C::PensaoPercentual] = Centavos(v.Pensao);
        if (v.TipoPensao == QLatin1String("V"))
            t[C::PensaoValor] = Centavos(v.Pensao);
        t[C::Cpf] = ExtrairDigitos(v.Cpf);
        t[C::Banco] = ExtrairDigitos(v.Banco);
        t[C::Agencia] = ExtrairDigitos(v.Agencia);
        t[C::Conta] = ExtrairDigitos(v.Conta);
        // Parcels 0 to 3 give the due dates of the previous remuneration, the rescission
        // remuneration, the notice and the fine.
        t[C::VencimentoAnterior] = Data(p[0].DataDevida);
        t[C::RemuneracaoAnterior] = Centavos(v.RemuneracaoAnterior);
        t[C::VencimentoRescisao] = Data(p[1].DataDevida);
        t[C::RemuneracaoRescisao] = Centavos(v.RemuneracaoRescisao);
        t[C::VencimentoAviso] = Data(p[2].DataDevida);
        t[C::ValorAviso] = Centavos(v.ValorAviso);
        t[C::VencimentoMulta] = Data(p[3].DataDevida);
        t[C::SaldoMulta] = Centavos(baseMulta);
        if (!escrever(d->escritor.Trabalhador(t)))
            return false;
    }
    d->guiaTrabalhador.CodigoBarras = kCodigoProvisorio;
    PreencherGuiaTrabalhador(d->escritor.Ultimo<Campo40>(), d->guiaTrabalhador);

    // Five values per parcel, numbered on: parcel 0 fills fields 0..4, parcel 1 fills 5..9, and so
    // on.
    Registro42 valores;
    DefinirChave(valores, chave);
    int i = 0;
    for (const ParcelaCalculo &parcela : p)
        for (Money m : {parcela.Deposito, parcela.Jam, parcela.Multa, parcela.Contribuicao, parcela.MultaContribuicao})
            valores[ValorRegistro42(i++)] = Centavos(m);
    if (!escrever(d->escritor.Valores(valores)))
        return false;
    // The record as the writer stored it feeds the guide values and the key of the complement
    // lines.
    const Registro42 escrito = d->escritor.Ultimo<Campo42>();
    // The guide total is what the protocol records for this worker.
    const Money totalGuia = PreencherValoresGuia(escrito, d->guiaTrabalhador);
    if (!d->guiaTrabalhador.Inserir())
        throw DatabaseError(QStringLiteral("Falha ao gravar a linha da guia: ") + d->banco.UltimoErro);
    if (!d->protocolo.IncluirEmpregado(v.Chave.TipoInscricao, v.Chave.Inscricao, v.Chave.Pis, v.Chave.Categoria,
                                       v.Chave.Admissao, v.Nome, totalGuia, v.CodigoMovimentacao, v.Movimentacao))
        throw DatabaseError(QStringLiteral("Falha ao gravar o empregado do protocolo: ") + d->banco.UltimoErro);

    // Each kind on its own: a link may have kind-2 or kind-3 lines without kind-1 ones.
    const auto complementos = d->complementos.find(v.Chave);
    if (complementos == d->complementos.end())
        return true;
    // Kinds are written in order 1, 2, 3, each from its own list.
    for (int tipo = 1; tipo <= 3; ++tipo)
        if (!escrever(d->escritor.Complementos(tipo, ChaveDoRegistro(escrito), complementos->second[size_t(tipo - 1)])))
            return false;
    return true;
}

void GeracaoRescisorio::fecharBloco()
{
    // The barcode comes from the block's inscription, the payment date and the employer's guide
    // total in centavos.
    const QString barras = MontarCodigoBarras(d->inscricaoBloco, d->pagamento,
                                              Money::fromCentavos(d->escritor.TotaisEmpregador().TotalGuia()));
    // On a writer refusal the block stays open and CodigoMensagem is set, so the caller stops.
    if (!escrever(d->escritor.CodigoBarrasEmpregador(barras, DigitosLinhaDigitavel(barras))))
        return;
    const QString linha = LinhaDigitavel(barras);
    // The provisional code is replaced by the digitable line in the employer guide and then in the
    // protocol.
    if (!d->guiaEmpresa.AlterarCodigo(kCodigoProvisorio, linha))
        throw DatabaseError(QStringLiteral("Falha ao trocar o código da guia: ") + d->banco.UltimoErro);
    if (!d->protocolo.AlterarEmpresa(d->tipoBloco, d->inscricaoBloco, {}, {}, linha, d->pagamento))
        throw DatabaseError(QStringLiteral("Falha ao gravar a guia no protocolo: ") + d->banco.UltimoErro);
    if (!escrever(d->escritor.FecharEmpregador()))
        return;
    d->blocoAberto = false;
}

PedidoEnvio GeracaoRescisorio::Pedido() const
{
    PedidoEnvio p;
    p.Arquivo = CaminhoTlv();
    p.Controle = CaminhoTl1();
    p.Tipo = QStringLiteral("GER");
    p.Identificador = Identificador;
    p.EtapaEnvio = 2;
    return p;
}

bool GeracaoRescisorio::Registrar(const RespostaEnvioArquivo &resposta)
{
    // The answer is stored before any test, so the caller can show protocol and date even when
    // recording fails.
    ResultadoEnvio = resposta.Status;
    ProtocoloTexto = resposta.Protocolo;
    DataEnvioTexto = resposta.DataHora;
    if (resposta.Status != 0) {
        // Only status 18 logs a row (code 250); other non-zero statuses return false without one.
        if (resposta.Status == 18)
            RegistrarCabecalho(250);
        return false;
    }
    const QString protocolo = ProtocoloParaGravar(resposta.Protocolo);
    // An answer without a usable protocol is logged with 352.
    if (protocolo.isEmpty()) {
        RegistrarCabecalho(352);
        return false;
    }
    // The date must read as "dd/MM/yyyy HH:mm:ss" and give a positive time; otherwise it is logged
    // with 353.
    const QDateTime envio = QDateTime::fromString(resposta.DataHora.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const DateTime dataEnvio = DateTime::fromQDateTime(envio);
    if (!envio.isValid() || dataEnvio.msecs() <= 0) {
        RegistrarCabecalho(353);
        return false;
    }
    d->protocolo.Protocolo = protocolo;
    d->protocolo.DataEnvio = dataEnvio;
    d->protocolo.IdentificadorArquivo = Identificador;
    // A failed replacement sets "0250" directly, with no log row.
    if (!d->protocolo.SubstituirProvisorio()) {
        CodigoMensagem = QStringLiteral("0250");
        return false;
    }
    return true;
}

void GeracaoRescisorio::RemoverArquivos(bool manterTlv)
{
    // Before Gerar names the files there is nothing to remove.
    if (m_nomeArquivo.isEmpty())
        return;
    QFile::remove(CaminhoTl1());
    if (!manterTlv)
        QFile::remove(CaminhoTlv());
}

} // namespace tolv
