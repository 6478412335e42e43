// The inflected-forms file beside the library: any bytes load or are refused whole with a
// reason; what loads has the count its length says, finds every form it stores, and written
// again from its records is a file that loads and is written back the same.
#include "library/binary_fields.h"
#include "library/text_codec.h"
#include "tests/fuzz/fuzz_support.h"
#include "wordlists/word_forms_file.h"

using namespace lexifuzz;

namespace {

using L = lexi::WordFormsLayout;

std::vector<lexi::WordForm> recordsOf(const QByteArray& bytes, int32_t count) {
    std::vector<lexi::WordForm> forms;
    for (int32_t i = 0; i < count; ++i) {
        const char* r = bytes.constData() + L::kHeaderSize + qsizetype(i) * L::kRecordSize;
        forms.push_back(
            {lexi::readCleanField(r + L::kForm, L::kFormWidth), lexi::readI32(r, L::kBase)});
    }
    return forms;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {lexi::wordFormsFile({}), lexi::wordFormsFile({{QStringLiteral("ran"), 6},
                                                          {QStringLiteral("running"), 6},
                                                          {QStringLiteral("axes"), 12},
                                                          {QStringLiteral("axes"), 11},
                                                          {QStringLiteral("走了"), 3}})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = input(data, size);
    const QString path = scratchFile(QStringLiteral("wordForms.zorq"));
    writeFile(path, bytes);
    lexi::WordForms forms;
    QString error;
    const bool loaded = forms.load(path, &error);
    lexi::WordForms parsed;
    FUZZ_CHECK(parsed.parse(bytes) == loaded);
    if (!loaded) {
        FUZZ_CHECK(!error.isEmpty() && forms.count() == 0);
        return 0;
    }
    FUZZ_CHECK(qsizetype(L::kHeaderSize) + qsizetype(forms.count()) * L::kRecordSize ==
               bytes.size());
    const std::vector<lexi::WordForm> records = recordsOf(bytes, forms.count());
    for (int32_t i = 0; i < forms.count(); ++i) {
        const lexi::WordForm& f = records[i];
        FUZZ_CHECK(!f.form.isEmpty() && f.base >= 1);
        // A field as the writer makes it is found by its text.
        const char* r = bytes.constData() + L::kHeaderSize + qsizetype(i) * L::kRecordSize;
        if (QByteArray(r + L::kForm, L::kFormWidth) == lexi::textField(f.form, L::kFormWidth)) {
            const std::vector<int32_t> bases = forms.basesOf(f.form);
            FUZZ_CHECK(std::find(bases.begin(), bases.end(), f.base) != bases.end());
        }
    }
    const QByteArray rewritten = lexi::wordFormsFile(records);
    lexi::WordForms again;
    FUZZ_CHECK(again.parse(rewritten));
    FUZZ_CHECK(lexi::wordFormsFile(recordsOf(rewritten, again.count())) == rewritten);
    for (const lexi::WordForm& f : recordsOf(rewritten, again.count())) {
        const std::vector<int32_t> bases = again.basesOf(f.form);
        FUZZ_CHECK(std::find(bases.begin(), bases.end(), f.base) != bases.end());
    }
    return 0;
}
