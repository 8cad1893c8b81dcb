// A closing sent to the simulated bank, and the bank's answers to the file the
// generator really wrote.

#include "fechamento_fixture.h"

#include "fixedwidth/linha_fixa.h"
#include "formats/registros_guia/layout_guia.h"
#include "guides/guia_empresa.h"
#include "guides/preenchimento_guia.h"
#include "transmission/bankmodule/banco_simulado.h"
#include "transmission/bankmodule/gerador_retorno.h"

#include <QDir>

namespace tolv::test {
namespace {

TEST_F(FechamentoTest, ClosedAgainstTheSimulatedBankWhichAnswersTheFileItKept)
{
    // The simulated bank keeps its files under VESK/BANCO in the test home. The lambda gives the
    // registration that the simulated certificate reports.
    banco::BancoSimulado simulado(home.path(QStringLiteral("VESK/BANCO")),
                                  [] { return banco::InscricaoCertificado{1, 11222333000181}; });
    // The closing must pass the check as Pronto before it is run against the same bank.
    ASSERT_EQ(VerificarFechamento(arvore, &simulado).Situacao, SituacaoFechamento::Pronto);
    const ResultadoFechamento r = ExecutarFechamento(arvore, &simulado);
    ASSERT_EQ(r.Situacao, SituacaoFechamento::Concluido) << r.Codigo.toStdString() << r.Aviso.toStdString();
    EXPECT_EQ(r.Protocolo.size(), 35);

    // The bank kept exactly what the protocol registry recorded as sent.
    const QString copia = simulado.UltimoEnviado();
    ASSERT_FALSE(copia.isEmpty());
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList enviadas = DividirLinhas(f.readAll());
    // Lines are read in NU_LINHA order, so the comparison below is line by line in file order.
    const auto rs = db->Abrir(QStringLiteral("SELECT DE_LINHA_ARQUIVO FROM SFGTBG14_OCORRENCIA_GUIA ORDER BY NU_LINHA"));
    QStringList gravadas;
    for (rs->first(); !rs->eof(); rs->next())
        gravadas << rs->field(0).toString();
    EXPECT_EQ(enviadas, gravadas);

    banco::DadosProcessamento dados;
    dados.Banco = QStringLiteral("341");
    dados.Agencia = QStringLiteral("01234");
    dados.DataProcessamento = QDate(2018, 3, 8);
    const banco::ResultadoDeposito p = banco::DepositarRetornoProcessado(simulado, QString(), dados);
    ASSERT_EQ(p.Erro, QString());
    const banco::ResultadoDeposito k = banco::DepositarChavesIdentificacao(simulado, QString());
    ASSERT_EQ(k.Erro, QString());
    // Only one worker key is expected, from the one worker in the closed movement.
    EXPECT_EQ(k.Trabalhadores, 1);

    // The processed-guide file reads back through the guide layout.
    QByteArray conteudo;
    // The answer is read through the ModuloComunicacao interface, the same path a real bank module
    // would take.
    banco::ModuloComunicacao &m = simulado;
    ASSERT_EQ(m.ObterArqMsgVESK(p.IdMensagem, conteudo), banco::kStatusOk);
    const QStringList retorno = DividirLinhas(conteudo);
    // The processed file has as many lines as the sent file. Only its second line (index 1), the
    // employer record, is checked field by field.
    ASSERT_EQ(retorno.size(), enviadas.size());
    ASSERT_EQ(retorno.at(1).size(), kTamanhoLinhaGuia);
    const RegistroLido lido = LerLinhaGuia(retorno.at(1));
    const Registro10 *empregador = std::get_if<Registro10>(&lido);
    ASSERT_NE(empregador, nullptr);
    TGuiaEmpresa guia(db.get());
    // The movement's pay date, 06/03/2018, is passed in. DataQuitacao below must equal that date
    // rather than the bank's processing date of 08/03/2018.
    PreencherGuiaEmpresa(*empregador, guia, Date::fromYmd(2018, 3, 6));
    EXPECT_EQ(guia.NumeroBanco, QStringLiteral("341"));
    EXPECT_EQ(guia.NumeroAgencia, QStringLiteral("01234"));
    EXPECT_EQ(guia.DataQuitacao, Date::fromYmd(2018, 3, 6));  // the movement's pay date
    EXPECT_EQ(guia.DataProcessamento, Date::fromYmd(2018, 3, 8));
    // The bar code goes through LinhaDigitavel starting from the 44 characters at offset 216 of
    // the employer line that was sent.
    EXPECT_EQ(guia.CodigoBarras, LinhaDigitavel(enviadas.at(1).mid(216, 44)));
    EXPECT_EQ(ExtrairCampo(retorno.at(1), 285, 210).trimmed(), QString());
    // Every other line comes back unchanged, so the bank rewrote only the employer record.
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_EQ(retorno.at(i), enviadas.at(i)) << "line " << i + 1;
}

} // namespace
} // namespace tolv::test
