// The floor of the batch mode's speed: reads a CSV file, splits every line into its fields and writes as
// many bytes as the batch wrote for it, with nothing computed, so that the batch's cost per row stands
// beside the least a program that reads and writes those files can spend.
//
//     zarn_batch_floor IN OUT BYTES LINES    writes the LINES lines of IN to OUT, each padded to its share of
//                                            BYTES
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: zarn_batch_floor IN OUT BYTES LINES\n", stderr);
        return 1;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!in || !out) {
        std::perror("zarn_batch_floor");
        return 1;
    }
    const long long target = std::atoll(argv[3]);
    const long long lines = std::atoll(argv[4]);

    std::vector<std::string_view> fields;
    std::string row;
    char* line = nullptr;
    size_t capacity = 0;
    long long written = 0;
    long long rows = 0;
    for (ssize_t length; (length = getline(&line, &capacity, in)) > 0;) {
        std::string_view text(line, size_t(length));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        fields.clear();
        for (size_t start = 0;;) {
            const size_t comma = text.find(',', start);
            fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        row.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                row += ',';
            row += fields[i];
        }
        ++rows;
        const long long share = (lines > 0 ? target * rows / lines : target) - written - 2;
        if (share > static_cast<long long>(row.size()))
            row.append(size_t(share) - row.size(), ',');
        row += "\r\n";
        written += static_cast<long long>(std::fwrite(row.data(), 1, row.size(), out));
    }
    std::free(line);
    std::fclose(in);
    if (std::fclose(out) != 0) {
        std::perror("zarn_batch_floor");
        return 1;
    }
    std::printf("%lld\n", written);
    return 0;
}
