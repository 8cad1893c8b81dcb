#include "fechamento_fixture.h"

using namespace tolv;
using namespace tolv::test;

namespace {

TEST_F(FechamentoTest, Rascunho)
{
    const ResultadoFechamento v = VerificarFechamento(arvore, &modulo);
    ASSERT_EQ(v.Situacao, SituacaoFechamento::Pronto) << v.Codigo.toStdString();
    const ResultadoFechamento r = ExecutarFechamento(arvore, &modulo);
    EXPECT_EQ(r.Situacao, SituacaoFechamento::Concluido) << r.Codigo.toStdString() << r.Aviso.toStdString();
    for (const QString &l : linhasEnviadas())
        std::printf("[%s]\n", l.toLatin1().constData());
    std::printf("%s\n", modulo.controle.constData());
}

} // namespace
