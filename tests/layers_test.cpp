// The layers of src/, lowest first: a layer includes only itself and the layers
// below it, and only the two front ends use QtWidgets. A new folder must be given
// its place here before it can hold code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int> kCamadas = {
    {"core", 0},
    {"fixedwidth", 1},
    {"formats", 2},
    {"registration", 2}, {"calculation", 2}, {"guides", 2},
    {"transmission", 3},
    {"movement", 4},
    {"maintenance", 5}, {"report", 5},
    {"ui", 6}, {"app", 6},
};

struct Include {
    std::string arquivo;
    int linha;
    std::string alvo;
};

std::vector<Include> Includes(const fs::path &arquivo, const fs::path &raiz)
{
    static const std::regex padrao(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> r;
    std::ifstream in(arquivo);
    std::string texto;
    int n = 0;
    while (std::getline(in, texto)) {
        ++n;
        std::smatch m;
        if (std::regex_search(texto, m, padrao))
            r.push_back({fs::relative(arquivo, raiz).string(), n, m[1].str()});
    }
    return r;
}

std::string PrimeiraPasta(const std::string &caminho)
{
    const auto barra = caminho.find('/');
    return barra == std::string::npos ? std::string() : caminho.substr(0, barra);
}

} // namespace

TEST(Camadas, NoLayerIncludesOneAboveItAndOnlyTheFrontEndsUseWidgets)
{
    const fs::path src = fs::path(TOLV_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src));
    std::vector<std::string> faltas;
    int vistos = 0;
    for (const auto &entrada : fs::recursive_directory_iterator(src)) {
        const auto ext = entrada.path().extension();
        if (!entrada.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string relativo = fs::relative(entrada.path(), src).generic_string();
        const std::string pasta = PrimeiraPasta(relativo);
        const auto camada = kCamadas.find(pasta);
        if (camada == kCamadas.end()) {
            faltas.push_back(relativo + ": folder '" + pasta + "' has no layer");
            continue;
        }
        ++vistos;
        for (const Include &inc : Includes(entrada.path(), src)) {
            const std::string alvo = PrimeiraPasta(inc.alvo);
            const auto outra = kCamadas.find(alvo);
            if (outra != kCamadas.end() && outra->second > camada->second)
                faltas.push_back(inc.arquivo + ":" + std::to_string(inc.linha) + " includes " + inc.alvo);
            const bool widgets = inc.alvo.rfind("QtWidgets", 0) == 0
                                 || (inc.alvo.size() > 1 && inc.alvo[0] == 'Q' && camada->second < 6
                                     && (inc.alvo == "QWidget" || inc.alvo == "QApplication"
                                         || inc.alvo == "QMessageBox" || inc.alvo == "QDialog"
                                         || inc.alvo == "QMainWindow"));
            if (widgets && camada->second < 6)
                faltas.push_back(inc.arquivo + ":" + std::to_string(inc.linha) + " uses widgets: " + inc.alvo);
        }
    }
    EXPECT_GT(vistos, 50);
    for (const auto &f : faltas)
        ADD_FAILURE() << f;
}
