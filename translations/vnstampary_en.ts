<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ArcPage</name>
    <message>
        <source>主弧形</source>
        <translation>Main arc</translation>
    </message>
    <message>
        <source>副弧形1</source>
        <translation>Arc 2</translation>
    </message>
    <message>
        <source>副弧形2</source>
        <translation>Arc 3</translation>
    </message>
    <message>
        <source>副弧形3</source>
        <translation>Arc 4</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot;&gt;文字见左下角的输入框&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot;&gt;Text: in the box at the bottom left&lt;/a&gt;</translation>
    </message>
    <message>
        <source>文字字体</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>副弧形文字%1</source>
        <translation>Arc text %1</translation>
    </message>
</context>
<context>
    <name>Bitmaps</name>
    <message>
        <source>旋转角度无效!</source>
        <translation>Invalid rotation angle!</translation>
    </message>
    <message>
        <source>dpi设置失败0!</source>
        <translation>Setting the dpi failed (0)!</translation>
    </message>
    <message>
        <source>图片缩放比例无效!</source>
        <translation>Invalid picture scale!</translation>
    </message>
    <message>
        <source>内存不足,无法处理%1×%2像素的图像!</source>
        <translation>Out of memory: cannot process a picture of %1×%2 pixels!</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>圆形(椭圆)</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆角矩形</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>上三角形</source>
        <translation>Triangle up</translation>
    </message>
    <message>
        <source>下三角形</source>
        <translation>Triangle down</translation>
    </message>
    <message>
        <source>左三角形</source>
        <translation>Triangle left</translation>
    </message>
    <message>
        <source>右三角形</source>
        <translation>Triangle right</translation>
    </message>
    <message>
        <source>菱形</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>横线</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>竖线</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>斜线1</source>
        <translation>Diagonal 1</translation>
    </message>
    <message>
        <source>斜线2</source>
        <translation>Diagonal 2</translation>
    </message>
    <message>
        <source>不填充</source>
        <translation>No fill</translation>
    </message>
    <message>
        <source>格式%1:%2</source>
        <translation>Pattern %1: %2</translation>
    </message>
    <message>
        <source>自定义填充图片</source>
        <translation>Custom fill picture</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>表格第 %1 行的引号没有结束</source>
        <translation>the quote in line %1 of the table is not closed</translation>
    </message>
    <message>
        <source>表格是空的</source>
        <translation>the table is empty</translation>
    </message>
    <message>
        <source>不是 JSON 对象: %1</source>
        <translation>not a JSON object: %1</translation>
    </message>
    <message>
        <source>表格的第一行 (键) 有空的或重复的列名: &quot;%1&quot;</source>
        <translation>the first line of the table (the keys) has an empty or repeated column name: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>有 %1 列, 第一行有 %2 列 (表格第 %3 行)</source>
        <translation>%1 columns, the first line has %2 (line %3 of the table)</translation>
    </message>
    <message>
        <source>标准输入不能被读取!</source>
        <translation>The standard input cannot be read!</translation>
    </message>
    <message>
        <source>文件不存在!<byte value="xd"/>
%1</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>文件不能被读取!<byte value="xd"/>
%1</source>
        <translation>The file cannot be read!</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>缺少表格 TABLE</source>
        <translation>missing table TABLE</translation>
    </message>
    <message>
        <source>多余的参数: %1</source>
        <translation>too many arguments: %1</translation>
    </message>
    <message>
        <source>缺少输出文件名模板 -o PATTERN</source>
        <translation>missing output file name pattern -o PATTERN</translation>
    </message>
    <message>
        <source>-o 只能给一次</source>
        <translation>-o can be given once only</translation>
    </message>
    <message>
        <source>batch 需要文件名模板, 如 out/{row}.png</source>
        <translation>batch needs a file name pattern, such as out/{row}.png</translation>
    </message>
    <message>
        <source>模板中的 {%1} 不是表格的列 (可用 {row} 或列名)</source>
        <translation>{%1} in the pattern is not a column of the table (use {row} or a column name)</translation>
    </message>
    <message>
        <source>表格的列 &quot;%1&quot; 不是 --set 的键, 也不在模板中 (见 vnstampary-cli keys)</source>
        <translation>the table column &quot;%1&quot; is neither a --set key nor used in the pattern (see vnstampary-cli keys)</translation>
    </message>
    <message>
        <source>第 %1 行和第 %2 行都要写 %3; 没有开始</source>
        <translation>lines %1 and %2 would both write %3; nothing was started</translation>
    </message>
    <message>
        <source>目录不能被建立!<byte value="xd"/>
%1</source>
        <translation>The folder cannot be created!</translation>
    </message>
    <message>
        <source>第 %1 行: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 行: %2 成功, %3 失败 (%4 秒, 每秒 %5 个)</source>
        <translation>%1 lines: %2 done, %3 failed (%4 s, %5 per second)</translation>
    </message>
    <message>
        <source>--library FILE 后面需要紧跟 --slot N</source>
        <translation>--library FILE must be followed by --slot N</translation>
    </message>
    <message>
        <source>需要 --slot N</source>
        <translation>--slot N is needed</translation>
    </message>
    <message>
        <source>--slot 只能给一次</source>
        <translation>--slot can be given once only</translation>
    </message>
    <message>
        <source>需要 --name NAME</source>
        <translation>--name NAME is needed</translation>
    </message>
    <message>
        <source>--slot 必须在 1..99 之间: %1</source>
        <translation>--slot must be between 1 and 99: %1</translation>
    </message>
    <message>
        <source>请输入格式名称!</source>
        <translation>Please enter a format name!</translation>
    </message>
    <message>
        <source>格式名称最多80字节(40个汉字)</source>
        <translation>a format name has at most 80 bytes (40 Chinese characters)</translation>
    </message>
    <message>
        <source>保存为格式%1:%2
</source>
        <translation>saved as format %1:%2
</translation>
    </message>
    <message>
        <source>需要文件名 FILE</source>
        <translation>a file name FILE is needed</translation>
    </message>
    <message>
        <source>没有与 &quot;%1&quot; 相符的键</source>
        <translation>no key matches &quot;%1&quot;</translation>
    </message>
    <message>
        <source>缺少输出文件 -o FILE</source>
        <translation>missing output file -o FILE</translation>
    </message>
    <message>
        <source>输出文件名为空</source>
        <translation>the output file name is empty</translation>
    </message>
    <message>
        <source>缺少输出文件 -o OUT</source>
        <translation>missing output file -o OUT</translation>
    </message>
    <message>
        <source>缺少输入图片 IN</source>
        <translation>missing input picture IN</translation>
    </message>
    <message>
        <source>选项 --seed 需要0..4294967295的整数: %1</source>
        <translation>option --seed needs an integer 0..4294967295: %1</translation>
    </message>
    <message>
        <source>选项 %1 缺少参数值 (后面的 %2 是一个选项)</source>
        <translation>option %1 is missing its value (%2 after it is an option)</translation>
    </message>
    <message>
        <source>未知选项: %1%2</source>
        <translation>unknown option: %1%2</translation>
    </message>
    <message>
        <source>命令行有误: %1</source>
        <translation>wrong command line: %1</translation>
    </message>
    <message>
        <source>选项 --%1 需要整数: %2</source>
        <translation>option --%1 needs an integer: %2</translation>
    </message>
    <message>
        <source>选项 --%1 超出范围 %2..%3: %4</source>
        <translation>option --%1 is outside %2..%3: %4</translation>
    </message>
    <message>
        <source>由输出文件的扩展名决定</source>
        <translation>from the output file extension</translation>
    </message>
    <message>
        <source>二值化保存: 按参数中的阀值变成黑白</source>
        <translation>save in black and white by the threshold of the parameters</translation>
    </message>
    <message>
        <source>裁去四周白边</source>
        <translation>crop the white margins</translation>
    </message>
    <message>
        <source>按设置文件的&quot;输出时裁去四周白边&quot; (未设置时裁去)</source>
        <translation>as &quot;Crop white margins on output&quot; in the settings file (cropped when unset)</translation>
    </message>
    <message>
        <source>不裁去四周白边</source>
        <translation>keep the white margins</translation>
    </message>
    <message>
        <source>[SOURCE] -o FILE [选项]</source>
        <translation>[SOURCE] -o FILE [options]</translation>
    </message>
    <message>
        <source>生成图章并保存为图片 (与设计器的&quot;保存图章&quot;相同)</source>
        <translation>render the seal and save it as a picture (like &quot;Save seal&quot; in the designer)</translation>
    </message>
    <message>
        <source>-o - 把图片写到标准输出, 这时必须给出 --format。
扩展名决定格式: %1; 其它扩展名需要 --format。</source>
        <translation>-o - writes the picture to standard output; --format is then required.
The extension decides the format: %1; other extensions need --format.</translation>
    </message>
    <message>
        <source>输出图片文件; - 表示标准输出</source>
        <translation>output picture file; - for standard output</translation>
    </message>
    <message>
        <source>以 JSON 输出参数集 (可作为 --json 的输入)</source>
        <translation>print the parameter set as JSON (input for --json)</translation>
    </message>
    <message>
        <source>列出 --set 可用的全部键</source>
        <translation>list every key --set accepts</translation>
    </message>
    <message>
        <source>每行: 格式键, 模型路径, 类型, 范围, 默认值, 保存形式, 说明。
PATTERN 与格式键、模型路径或说明比较 (不分大小写); 可用 * 和 ? 通配,
否则找包含它的键。
--set 的值: 整数和 0/1 照写; 颜色可写 #RRGGBB, #RGB, 颜色名称 (red)
或十进制值; 字体可写 字体名[,大小[pt|px]][,bold][,italic]
(如 黑体,22pt,bold, 其余取该键当前的字体) 或字体文字。</source>
        <translation>Each line: format key, model path, type, range, default, stored form, caption.
PATTERN is compared with format keys, model paths and captions (ignoring case); * and ? are wildcards,
otherwise keys containing it are found.
--set values: integers and 0/1 as they are; colours as #RRGGBB, #RGB, a colour name (red)
or a decimal value; fonts as face[,size[pt|px]][,bold][,italic]
(such as 黑体,22pt,bold; the rest from the key&apos;s current font) or as a font text.</translation>
    </message>
    <message>
        <source>以 JSON 数组输出</source>
        <translation>print a JSON array</translation>
    </message>
    <message>
        <source>TABLE [SOURCE] -o PATTERN [选项]</source>
        <translation>TABLE [SOURCE] -o PATTERN [options]</translation>
    </message>
    <message>
        <source>按表格成批生成图章, 每行一个</source>
        <translation>render seals from a table, one per line</translation>
    </message>
    <message>
        <source>TABLE 是 CSV 文件 (UTF-8, 第一行是 --set 所用的键) 或 JSON Lines 文件
(.jsonl, 每行一个与 dump 同形的对象); - 表示标准输入 (CSV)。
每行的值覆盖 SOURCE 的参数。PATTERN 中 {row} 是行号 (从 1 开始),
{列名} 是该行那一列的值, 如 out/{name}.png。两行写同一文件时不开始。
失败的行报告行号, 其余行继续; 有行失败时退出码为 1。</source>
        <translation>TABLE is a CSV file (UTF-8, the first line holds --set keys) or a JSON Lines file
(.jsonl, one object shaped like dump per line); - is standard input (CSV).
Each line&apos;s values override those of SOURCE. In PATTERN {row} is the line number (from 1),
{column} the value of that column, such as out/{name}.png. Nothing starts when two lines write one file.
Failed lines are reported by number, the others go on; the exit status is 1 when a line failed.</translation>
    </message>
    <message>
        <source>输出文件名模板</source>
        <translation>output file name pattern</translation>
    </message>
    <message>
        <source>同时生成的线程数</source>
        <translation>number of threads rendering at once</translation>
    </message>
    <message>
        <source>处理器核数</source>
        <translation>number of processor cores</translation>
    </message>
    <message>
        <source>在标准错误输出进度</source>
        <translation>show progress on standard error</translation>
    </message>
    <message>
        <source>标准错误是终端时输出</source>
        <translation>when standard error is a terminal</translation>
    </message>
    <message>
        <source>列出格式库的 99 个格式</source>
        <translation>list the 99 slots of the format library</translation>
    </message>
    <message>
        <source>把参数保存为格式库的格式 N</source>
        <translation>save the parameters as format N of the library</translation>
    </message>
    <message>
        <source>作为来源的 --slot 必须紧跟在 --library FILE 之后。</source>
        <translation>A --slot naming the source must follow --library FILE directly.</translation>
    </message>
    <message>
        <source>格式序号 1..99</source>
        <translation>slot 1..99</translation>
    </message>
    <message>
        <source>格式名称 (最多80字节, 即40个汉字)</source>
        <translation>format name (at most 80 bytes, 40 Chinese characters)</translation>
    </message>
    <message>
        <source>把格式库复制到 FILE (格式文件另存)</source>
        <translation>copy the format library to FILE (export format file)</translation>
    </message>
    <message>
        <source>用 FILE 替换格式库 (导入格式文件)</source>
        <translation>replace the format library by FILE (import format file)</translation>
    </message>
    <message>
        <source>FILE 必须是格式库: 至少有一个 1..99 的节带 name 键。
被替换的格式库保留为 VnStampary.ini.bak。</source>
        <translation>FILE must be a format library: at least one section 1..99 with a name key.
The replaced library is kept as VnStampary.ini.bak.</translation>
    </message>
    <message>
        <source>IN -o OUT [选项] [SOURCE]</source>
        <translation>IN -o OUT [options] [SOURCE]</translation>
    </message>
    <message>
        <source>马赛克与柔化: 在图章外框内随机点上斑点, 模仿真实印迹</source>
        <translation>mosaic and soften: random spots inside the outer frame, like a real impression</translation>
    </message>
    <message>
        <source>外框取自 SOURCE 的主边框。</source>
        <translation>The outer frame is the main frame of SOURCE.</translation>
    </message>
    <message>
        <source>输出图片文件</source>
        <translation>output picture file</translation>
    </message>
    <message>
        <source>随机点的次数 0..999999</source>
        <translation>number of random spots 0..999999</translation>
    </message>
    <message>
        <source>斑点大小 1..5</source>
        <translation>spot size 1..5</translation>
    </message>
    <message>
        <source>着墨比例 0..100</source>
        <translation>ink rate 0..100</translation>
    </message>
    <message>
        <source>随机数种子 0..4294967295</source>
        <translation>random seed 0..4294967295</translation>
    </message>
    <message>
        <source>按时钟</source>
        <translation>from the clock</translation>
    </message>
    <message>
        <source>柔化强度 1..20</source>
        <translation>softening 1..20</translation>
    </message>
    <message>
        <source>不柔化</source>
        <translation>no softening</translation>
    </message>
    <message>
        <source>按阀值 0..255 二值化</source>
        <translation>black and white by threshold 0..255</translation>
    </message>
    <message>
        <source>不二值化</source>
        <translation>not black and white</translation>
    </message>
    <message>
        <source>白色不变透明</source>
        <translation>white stays opaque</translation>
    </message>
    <message>
        <source>IN -o OUT.png [选项]</source>
        <translation>IN -o OUT.png [options]</translation>
    </message>
    <message>
        <source>透明度: 写出带透明度的 PNG</source>
        <translation>opacity: write a PNG with an opacity</translation>
    </message>
    <message>
        <source>输出 PNG 文件</source>
        <translation>output PNG file</translation>
    </message>
    <message>
        <source>不透明度 0..100</source>
        <translation>opacity 0..100</translation>
    </message>
    <message>
        <source>记录的分辨率 1..65535</source>
        <translation>recorded resolution 1..65535</translation>
    </message>
    <message>
        <source>输入图片的分辨率</source>
        <translation>the input picture&apos;s resolution</translation>
    </message>
    <message>
        <source> (默认: %1)</source>
        <translation> (default: %1)</translation>
    </message>
    <message>
        <source>显示本命令的帮助</source>
        <translation>show the help of this command</translation>
    </message>
    <message>
        <source>内置的默认参数</source>
        <translation>the built-in defaults</translation>
    </message>
    <message>
        <source>格式库文件 (与 --slot 一起)</source>
        <translation>format library file (with --slot)</translation>
    </message>
    <message>
        <source>格式库中已保存的格式 1..99</source>
        <translation>a saved format of the library 1..99</translation>
    </message>
    <message>
        <source>任一 INI 文件 (与 --section 一起; /dev/stdin 可读管道)</source>
        <translation>any INI file (with --section; /dev/stdin reads a pipe)</translation>
    </message>
    <message>
        <source>INI 文件中已有的节</source>
        <translation>an existing section of the INI file</translation>
    </message>
    <message>
        <source>dump 形式的 JSON 文件, - 表示标准输入; 缺少的成员取默认值</source>
        <translation>a JSON file shaped like dump, - for standard input; missing members take defaults</translation>
    </message>
    <message>
        <source>改一个参数; KEY 是格式键或模型路径 (见 keys 命令); 可重复</source>
        <translation>change one parameter; KEY is a format key or a model path (see the keys command); repeatable</translation>
    </message>
    <message>
        <source>用法: vnstampary-cli %1 %2
%3
</source>
        <translation>Usage: vnstampary-cli %1 %2
%3
</translation>
    </message>
    <message>
        <source>
选项:
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>
参数来源 SOURCE (只选一个; 都不给时用设置文件的当前参数, 没有时用默认参数):
</source>
        <translation>
Parameter source SOURCE (one only; without one the current settings, else the defaults):
</translation>
    </message>
    <message>
        <source>用法: vnstampary-cli 命令 [选项]
澄岚印鉴工坊的命令行: 不需要显示器, 生成图章并管理格式库。

命令:
</source>
        <translation>Usage: vnstampary-cli COMMAND [options]
The command line of VnStampary: renders seals and manages the format library without a display.

Commands:
</translation>
    </message>
    <message>
        <source>显示本帮助</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>
每个命令的选项: vnstampary-cli COMMAND --help
退出码: 0 成功, 1 失败, 2 命令行有误。
</source>
        <translation>
Options of each command: vnstampary-cli COMMAND --help
Exit status: 0 done, 1 failed, 2 wrong command line.
</translation>
    </message>
    <message>
        <source>用法: vnstampary-cli formats list|save|export|import ...

</source>
        <translation>Usage: vnstampary-cli formats list|save|export|import ...

</translation>
    </message>
    <message>
        <source>
每个子命令的选项: vnstampary-cli formats 子命令 --help
</source>
        <translation>
Options of each subcommand: vnstampary-cli formats SUBCOMMAND --help
</translation>
    </message>
    <message>
        <source>缺少命令</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>formats 需要子命令: list, save, export, import</source>
        <translation>formats needs a subcommand: list, save, export, import</translation>
    </message>
    <message>
        <source>未知命令: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>vnstampary-cli 7.61 (澄岚印鉴工坊)
</source>
        <translation>vnstampary-cli 7.61 (VnStampary)
</translation>
    </message>
    <message>
        <source>不是文件: %1</source>
        <translation>not a file: %1</translation>
    </message>
    <message>
        <source>--defaults, --library, --ini 和 --json 只能选一个</source>
        <translation>choose only one of --defaults, --library, --ini and --json</translation>
    </message>
    <message>
        <source>--%1 只能给一次</source>
        <translation>--%1 can be given once only</translation>
    </message>
    <message>
        <source>--library 需要 --slot N</source>
        <translation>--library needs --slot N</translation>
    </message>
    <message>
        <source>--slot 需要 --library FILE</source>
        <translation>--slot needs --library FILE</translation>
    </message>
    <message>
        <source>--ini 和 --section 必须一起使用</source>
        <translation>--ini and --section go together</translation>
    </message>
    <message>
        <source>格式序号必须是 1 到 99 之间的整数: &quot;%1&quot;</source>
        <translation>the slot must be an integer between 1 and 99: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>格式%1 没有保存过: %2</source>
        <translation>format %1 was never saved: %2</translation>
    </message>
    <message>
        <source>%1 中没有节 [%2]</source>
        <translation>%1 has no section [%2]</translation>
    </message>
    <message>
        <source>JSON 有误 (第 %1 字节): %2</source>
        <translation>wrong JSON (byte %1): %2</translation>
    </message>
    <message>
        <source>JSON 必须是一个对象</source>
        <translation>the JSON must be an object</translation>
    </message>
    <message>
        <source>%1=%2: 未知的键 (见 vnstampary-cli keys)</source>
        <translation>%1=%2: unknown key (see vnstampary-cli keys)</translation>
    </message>
    <message>
        <source>--set 需要 KEY=VALUE: %1</source>
        <translation>--set needs KEY=VALUE: %1</translation>
    </message>
    <message>
        <source>未知的图片格式 &quot;%1&quot; (可用: %2)</source>
        <translation>unknown picture format &quot;%1&quot; (known: %2)</translation>
    </message>
    <message>
        <source>-o - 需要 --format (%1)</source>
        <translation>-o - needs --format (%1)</translation>
    </message>
    <message>
        <source>无法从扩展名判断 %1 的图片格式 (可用: %2; 或给出 --format)</source>
        <translation>the extension of %1 names no picture format (known: %2; or give --format)</translation>
    </message>
    <message>
        <source>--crop 与 --no-crop 不能同时使用</source>
        <translation>--crop and --no-crop exclude each other</translation>
    </message>
    <message>
        <source>文件保存失败!</source>
        <translation>Saving the file failed! </translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>picture file</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>text</translation>
    </message>
    <message>
        <source>图片格式 (%1)</source>
        <translation>picture format (%1)</translation>
    </message>
    <message>
        <source>; 用 -o - 时必须给出</source>
        <translation>; required with -o -</translation>
    </message>
    <message>
        <source>输出分辨率: 图章的毫米尺寸不变, 按 N dpi 绘制并记入文件</source>
        <translation>export resolution: the seal keeps its size in mm, drawn at N dpi and recorded in the file</translation>
    </message>
    <message>
        <source>参数中的图像dpi</source>
        <translation>the image dpi of the parameters</translation>
    </message>
    <message>
        <source>输出分辨率为图像dpi的 S 倍 (与 --dpi 二选一)</source>
        <translation>export resolution S times the image dpi (instead of --dpi)</translation>
    </message>
    <message>
        <source>PDF: 把图章放在这种纸上 (A4、Letter 等, 或 宽x高 毫米)</source>
        <translation>PDF: place the seal on this paper (A4, Letter and so on, or WxH in mm)</translation>
    </message>
    <message>
        <source>纸张即图章大小</source>
        <translation>the page is the seal&apos;s size</translation>
    </message>
    <message>
        <source>PDF: 图章左上角在纸上的位置 (毫米, 需要 --page)</source>
        <translation>PDF: the seal&apos;s top left corner on the page (mm, needs --page)</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>centred</translation>
    </message>
    <message>
        <source>--%1 需要数字: %2</source>
        <translation>--%1 needs a number: %2</translation>
    </message>
    <message>
        <source>--%1 必须大于0: %2</source>
        <translation>--%1 must be greater than 0: %2</translation>
    </message>
    <message>
        <source>未知纸张: %1 (A4、Letter 等, 或 宽x高 毫米)</source>
        <translation>unknown paper: %1 (A4, Letter and so on, or WxH in mm)</translation>
    </message>
    <message>
        <source>--at 需要 X,Y (毫米): %1</source>
        <translation>--at needs X,Y (mm): %1</translation>
    </message>
    <message>
        <source>--dpi 与 --scale 不能同时使用</source>
        <translation>--dpi and --scale exclude each other</translation>
    </message>
    <message>
        <source>--page 与 --at 只用于 PDF</source>
        <translation>--page and --at are for PDF only</translation>
    </message>
    <message>
        <source>--at 需要 --page</source>
        <translation>--at needs --page</translation>
    </message>
</context>
<context>
    <name>CliDocs</name>
    <message>
        <source> (默认: %1)</source>
        <translation> (default: %1)</translation>
    </message>
    <message>
        <source>澄岚印鉴工坊的命令行: 生成图章, 管理格式库</source>
        <translation>the command line of VnStampary: render seals, manage the format library</translation>
    </message>
    <message>
        <source>不需要显示器, 用与设计器 vnstampary(1) 相同的核心生成图章并保存为图片 (%1), 按表格成批生成, 列出可设置的参数, 管理格式库。</source>
        <translation>Renders seals without a display, with the same core as the designer vnstampary(1), and saves them as pictures (%1); renders a batch from a table, lists the parameters that can be set and manages the format library.</translation>
    </message>
    <message>
        <source>每个命令都有 %1。</source>
        <translation>Every command has %1.</translation>
    </message>
    <message>
        <source>选项可写作 %1, %2, %3 或 %4; %5 结束选项。</source>
        <translation>Options can be written as %1, %2, %3 or %4; %5 ends the options.</translation>
    </message>
    <message>
        <source>SOURCE 只选一个; 都不给时用设置文件的当前参数 (节 &quot;0&quot;), 没有设置文件时用默认参数。</source>
        <translation>Choose one SOURCE at most; without one, the current parameters of the settings file (section &quot;0&quot;) are used, and the default parameters when there is no settings file.</translation>
    </message>
    <message>
        <source>0 成功, 1 失败, 2 命令行有误 (一行说明, 并指向 COMMAND --help)。</source>
        <translation>0 success, 1 failure, 2 a mistake on the command line (one line saying what, pointing to COMMAND --help).</translation>
    </message>
    <message>
        <source>数据目录在 $XDG_DATA_HOME/vantor/VnStampary/ (默认 ~/.local/share/vantor/VnStampary/)。</source>
        <translation>The data folder is $XDG_DATA_HOME/vantor/VnStampary/ (by default ~/.local/share/vantor/VnStampary/).</translation>
    </message>
    <message>
        <source>zh 或 en: 消息和帮助的语言; 不设置时中文桌面用中文, 其它用英文。</source>
        <translation>zh or en: the language of messages and help; without it, Chinese on a Chinese desktop and English elsewhere.</translation>
    </message>
    <message>
        <source>格式库 (格式 1..99); 保存时加锁 (VnStampary.ini.lock)。</source>
        <translation>The format library (formats 1..99); locked while it is saved (VnStampary.ini.lock).</translation>
    </message>
    <message>
        <source>导入时被替换的格式库。</source>
        <translation>The format library replaced by the last import.</translation>
    </message>
    <message>
        <source>设置文件: 当前参数与选项。</source>
        <translation>The settings file: the current parameters and the options.</translation>
    </message>
    <message>
        <source>格式库: list, save, export, import</source>
        <translation>format library: list, save, export, import</translation>
    </message>
</context>
<context>
    <name>ColourCommands</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>设置透明时,底色不起作用!</source>
        <translation>With transparency on, the background colour has no effect!</translation>
    </message>
</context>
<context>
    <name>CustomTextPage</name>
    <message>
        <source>文字字体</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>自定义文字</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>DesktopShortcut</name>
    <message>
        <source>文件不能写入!<byte value="xd"/>
</source>
        <translation>The file cannot be written!</translation>
    </message>
</context>
<context>
    <name>EffectsPage</name>
    <message>
        <source>恢复默认设置</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>马赛克/柔化</source>
        <translation>Mosaic/soften</translation>
    </message>
    <message>
        <source>图像透明度</source>
        <translation>Picture opacity</translation>
    </message>
</context>
<context>
    <name>ElementPages</name>
    <message>
        <source>实心五星</source>
        <translation>Solid star</translation>
    </message>
    <message>
        <source>空心五星</source>
        <translation>Hollow star</translation>
    </message>
    <message>
        <source>图章当中</source>
        <translation>Centre of seal</translation>
    </message>
    <message>
        <source>自行指定</source>
        <translation>Custom position</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>外部图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>线颜色</source>
        <translation>Line colour</translation>
    </message>
</context>
<context>
    <name>Elements</name>
    <message>
        <source>数据文件 hatch-styles.tsv 缺失或已损坏,无法绘制填充图案。</source>
        <translation>The data file hatch-styles.tsv is missing or damaged; fill patterns cannot be drawn.</translation>
    </message>
    <message>
        <source>填充图案编号 %1 超出范围 0..52。</source>
        <translation>Fill pattern number %1 is outside 0..52.</translation>
    </message>
</context>
<context>
    <name>Encodings</name>
    <message>
        <source>&apos;%1&apos; 不是有效的十六进制数</source>
        <translation>&apos;%1&apos; is not a valid hexadecimal number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 不是有效的整数值</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>加密文字的密钥无效: &apos;%1&apos; 不是十进制数字</source>
        <translation>Invalid key of the encoded text: &apos;%1&apos; is not a decimal digit</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>无法生成PDF文档!</source>
        <translation>The PDF document cannot be made!</translation>
    </message>
    <message>
        <source>内存不足,不能生成图章!<byte value="xd"/>
</source>
        <translation>Out of memory: the seal cannot be made!<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>图像dpi</source>
        <translation>Image dpi</translation>
    </message>
    <message>
        <source>旋转角度</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>底色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>矩形宽度</source>
        <translation>Width mm</translation>
    </message>
    <message>
        <source>矩形高度</source>
        <translation>Height mm</translation>
    </message>
    <message>
        <source>边框线宽</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>边框类型</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>显示位置x</source>
        <translation>Pos. x</translation>
    </message>
    <message>
        <source>显示位置y</source>
        <translation>Pos. y</translation>
    </message>
    <message>
        <source>线条平滑</source>
        <translation>Smooth lines</translation>
    </message>
    <message>
        <source>显示实心五星</source>
        <translation>Show star</translation>
    </message>
    <message>
        <source>显示空心五星</source>
        <translation>Show star</translation>
    </message>
    <message>
        <source>用*替换五星</source>
        <translation>Star as *</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>图章当中</source>
        <translation>Centre of seal</translation>
    </message>
    <message>
        <source>使用外部图片</source>
        <translation>Use a picture</translation>
    </message>
    <message>
        <source>图片缩放</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>图片旋转</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>文字与边界间距</source>
        <translation>Gap to frame</translation>
    </message>
    <message>
        <source>文字字体</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>起始角度</source>
        <translation>Start angle</translation>
    </message>
    <message>
        <source>截止角度</source>
        <translation>End angle</translation>
    </message>
    <message>
        <source>强制文字外观</source>
        <translation>Force text shape</translation>
    </message>
    <message>
        <source>V弧形</source>
        <translation>V arc</translation>
    </message>
    <message>
        <source>强制宽度</source>
        <translation>Forced width</translation>
    </message>
    <message>
        <source>强制高度</source>
        <translation>Forced height</translation>
    </message>
    <message>
        <source>强制字体粗细</source>
        <translation>Forced weight</translation>
    </message>
    <message>
        <source>副文文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>强制字间距</source>
        <translation>Forced spacing</translation>
    </message>
    <message>
        <source>文字平滑</source>
        <translation>Smooth text</translation>
    </message>
    <message>
        <source>线颜色</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>线类型</source>
        <translation>Line kind</translation>
    </message>
    <message>
        <source>高斯模糊</source>
        <translation>Gaussian blur</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>海绵</source>
        <translation>Sponge</translation>
    </message>
    <message>
        <source>双击选择条纹图片</source>
        <translation>Double-click to pick</translation>
    </message>
    <message>
        <source>边框填充</source>
        <translation>Frame fill</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>图章进行二值化处理,二值化阀值为</source>
        <translation>Black and white seal, threshold</translation>
    </message>
    <message>
        <source>二值化阀值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>输出时裁去四周白边</source>
        <translation>Crop white margins on output</translation>
    </message>
    <message>
        <source>等距排列</source>
        <translation>Even spacing</translation>
    </message>
    <message>
        <source>自动适配</source>
        <translation>Fit size</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>写入出错(%1)</source>
        <translation>write error (%1)</translation>
    </message>
    <message>
        <source>文件不能写入!</source>
        <translation>The file cannot be written!</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>未找到可以显示中文的字体,印章中的中文文字无法正常显示。请安装中文字体(例如 fonts-noto-cjk)后重新启动程序。</source>
        <translation>No installed font can show Chinese, so the Chinese text of a seal cannot be drawn. Install a Chinese font (for example fonts-noto-cjk) and start the program again.</translation>
    </message>
</context>
<context>
    <name>FormatCommands</name>
    <message>
        <source>调用</source>
        <translation>Load </translation>
    </message>
    <message>
        <source>保存为格式</source>
        <translation>Save as format </translation>
    </message>
</context>
<context>
    <name>FormatDialogs</name>
    <message>
        <source>图章格式</source>
        <translation>Seal formats</translation>
    </message>
</context>
<context>
    <name>FormatLibrary</name>
    <message>
        <source>格式%1:</source>
        <translation>Format %1:</translation>
    </message>
    <message>
        <source>源文件和目标文件相同,无须导出!</source>
        <translation>Source and destination are the same file; nothing to export!</translation>
    </message>
    <message>
        <source>格式文件不存在!</source>
        <translation>The format file does not exist!</translation>
    </message>
    <message>
        <source>目标文件已存在,不能被覆盖!</source>
        <translation>The destination file exists and cannot be overwritten!</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>Exported!</translation>
    </message>
    <message>
        <source>导出失败!</source>
        <translation>Export failed!</translation>
    </message>
    <message>
        <source>源文件和目标文件相同,无须导入!</source>
        <translation>Source and destination are the same file; nothing to import!</translation>
    </message>
    <message>
        <source>导入成功!</source>
        <translation>Imported!</translation>
    </message>
    <message>
        <source>导入失败!</source>
        <translation>Import failed!</translation>
    </message>
    <message>
        <source>所选文件不是格式文件(没有带名称的格式1到99),导入失败!</source>
        <translation>The chosen file is not a format file (no named format 1 to 99); nothing was imported!</translation>
    </message>
    <message>
        <source>格式文件不能备份,导入失败!<byte value="xd"/>
%1</source>
        <translation>The format file cannot be backed up; nothing was imported!</translation>
    </message>
    <message>
        <source>磁盘已满,文件未能写入!</source>
        <translation>The disk is full; the file was not written!</translation>
    </message>
</context>
<context>
    <name>FramePage</name>
    <message>
        <source>主边框</source>
        <translation>Main frame</translation>
    </message>
    <message>
        <source>副边框1</source>
        <translation>Frame 2</translation>
    </message>
    <message>
        <source>副边框2</source>
        <translation>Frame 3</translation>
    </message>
    <message>
        <source>副边框3</source>
        <translation>Frame 4</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>Frame colour</translation>
    </message>
</context>
<context>
    <name>Generation</name>
    <message>
        <source>内存不足,无法生成%1×%2像素的图章!</source>
        <translation>Out of memory: cannot make a seal of %1×%2 pixels!</translation>
    </message>
    <message>
        <source>输出比例%1无效,应为大于0的数!</source>
        <translation>Export scale %1 is invalid: it must be a number greater than 0!</translation>
    </message>
    <message>
        <source>输出比例%1时图章为%2×%3像素,超出了最大图章的像素数(17727×17727),请降低分辨率!</source>
        <translation>At export scale %1 the seal is %2×%3 pixels, more than the largest seal (17727×17727); lower the resolution!</translation>
    </message>
</context>
<context>
    <name>InfoCommands</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>InfoTexts</name>
    <message>
        <source>免责声明：本软件用于设计、预览和打印印章图案。使用者必须遵守国家有关印章管理的法律法规，不得用本软件伪造、变造印章或从事其他违法活动；使用本软件的一切风险和后果由使用者自行承担。</source>
        <translation>Disclaimer: this program designs, previews and prints seal pictures. Users must obey the laws on seals and must not use it to forge or alter seals or for any other unlawful purpose; all risks and consequences of using it are the user&apos;s.</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>公章尺寸大小规定</source>
        <translation>Official seal sizes</translation>
    </message>
    <message>
        <source>软件许可协议</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>
2026-12-12&#x3000;Ver7.61 Linux版
&#x3000;&#x3000;1.图形界面改用Qt 6，可以在各种Linux桌面上运行。
&#x3000;&#x3000;2.数据目录改为 ~/.local/share/vantor/VnStampary/（遵循XDG规范，可由XDG_DATA_HOME改变），图章格式库VnStampary.ini和设置文件VnStampary0.ini都保存在这里。
&#x3000;&#x3000;3.“生成桌面快捷图标”在桌面目录生成启动器“澄岚印鉴.desktop”；已有的启动器不会被覆盖。
&#x3000;&#x3000;4.“查看图章示例”打开随软件安装的本地示例页面，不需要联网。
&#x3000;&#x3000;5.安装后，“澄岚印鉴工坊”出现在桌面环境应用程序菜单的“图形”类中。
&#x3000;&#x3000;6.新增命令行程序vnstampary-cli，可以不打开窗口直接生成图章、管理图章格式库，也可以使用马赛克和透明处理工具。
&#x3000;&#x3000;7.帮助文字可以另存为文本文件，已有的同名文件会被替换。
2017-08-03&#x3000;Ver7.61
&#x3000;&#x3000;1.图章外形：圆形、椭圆形、矩形、圆角矩形、三角形和菱形，最多四重边框，边框可以用条纹或图片填充。
&#x3000;&#x3000;2.图章文字：四组弧形文字（支持V弧形）、七行副文和99个自定义文字，都可以强制文字外观。
&#x3000;&#x3000;3.图章中间可以放实心五星、空心五星或外部图片，另有八条直线。
&#x3000;&#x3000;4.保存为PNG、GIF、BMP、JPEG和TIFF图片并记录分辨率，可以旋转、裁去白边，“按指定阀值对图章进行二值化保存”解决普通打印机上图章边界的毛刺、锯齿。
&#x3000;&#x3000;5.图章格式库最多保存99个格式，可以导出和导入。
&#x3000;&#x3000;6.马赛克和柔化工具让图章具有真实盖印的效果，透明处理工具生成指定透明度的PNG图片。
</source>
        <translation>
2026-12-12  Ver7.61 for Linux
    1. The interface uses Qt 6 and runs on any Linux desktop.
    2. The data folder is ~/.local/share/vantor/VnStampary/ (following the XDG rules; XDG_DATA_HOME moves it); the seal format library VnStampary.ini and the settings file VnStampary0.ini are kept there.
    3. &quot;Create desktop shortcut&quot; puts the launcher &quot;澄岚印鉴.desktop&quot; in the desktop folder; an existing launcher is not overwritten.
    4. &quot;Seal samples&quot; opens the sample page installed with the program; no network is needed.
    5. Once installed, VnStampary appears in the &quot;Graphics&quot; group of the desktop&apos;s application menu.
    6. New command line program vnstampary-cli: makes seals and manages the seal format library without a window, and runs the mosaic and transparency tools.
    7. The help text can be saved as a text file; an existing file of the same name is replaced.
2017-08-03  Ver7.61
    1. Seal shapes: circle, ellipse, rectangle, rounded rectangle, triangle and diamond, up to four frames, filled with stripes or a picture.
    2. Seal texts: four arc texts (V arcs too), seven sub texts and 99 custom texts, all with a forced text shape.
    3. A solid star, a hollow star or a picture in the middle, and eight straight lines.
    4. Saves PNG, GIF, BMP, JPEG and TIFF with the resolution recorded, rotated and cropped on request; &quot;Save in black and white by threshold&quot; removes the ragged seal edges of ordinary printers.
    5. The seal format library keeps up to 99 formats and can be exported and imported.
    6. The mosaic and soften tool gives the seal the look of a real impression; the transparency tool writes a PNG with a chosen opacity.
</translation>
    </message>
    <message>
        <source>
1.字体倒置
&#x3000;&#x3000;选择字体时，不要选用名称以“@”开头的字体。这类字体是供竖排文字使用的，用在图章上每个字都会侧倒过来。请改选名称前没有“@”的同一种字体。
2.怎么在word中插入图片
&#x3000;&#x3000;先用“文件”菜单中的“保存图章”把图章保存成图片文件（推荐PNG格式），然后在文字处理软件（WPS文字、LibreOffice Writer、Word等）中打开文档，用“插入”菜单中的“图片”命令选择刚才保存的图片文件即可。
3.word中调整图片
&#x3000;&#x3000;图片插入文档后，在图片上单击右键，把文字环绕方式设为“浮于文字上方”或“衬于文字下方”，图片就可以用鼠标随意拖动到需要的位置。图片的大小、旋转和版式可以在“设置图片格式”对话框中精确调整。
4.图片输出粗糙
&#x3000;&#x3000;本软件生成图章时已经对边框和文字的锯齿边缘做了平滑处理，输出的图片本身是平滑的。如果放大后仍觉得粗糙，可以在“输出参数”页提高“图像dpi”后重新保存。
5.在word中位图不透明
&#x3000;&#x3000;本软件保存的图章默认是透明的（“输出参数”页的“透明”默认选中，PNG和GIF格式能保存透明效果）。如果插入文档后仍显示白色底色，可以使用文字处理软件图片工具中的“设置透明色”，在图片的白色部分单击一下。
6.制作图章时,每次都要调整,麻烦
&#x3000;&#x3000;参数调整好以后，用“文件”菜单的“保存为格式”把它保存为图章格式，下次用“调用格式”选中这个格式，所有参数就都恢复了。图章格式保存在数据目录（默认为 ~/.local/share/vantor/VnStampary/）的VnStampary.ini文件中，最多可以保存99个。
7.参数调整后,图片没反应
&#x3000;&#x3000;请点击“生成图章”按钮刷新图章。如果取消了“实时刷新界面”，修改参数后图章不会自动更新，也需要点击“生成图章”。
8.有些不是五星的图章不能制作
&#x3000;&#x3000;可以把需要的徽标（如党徽、企业标志）保存成BMP图片文件（PNG、JPEG也可以），在“外部图片”页选中“使用外部图片”并选择这个文件，把它作为图章中间的图案；同时在“实心五星”页取消“显示实心五星”。
9.有些其他形状的图章不能制作
&#x3000;&#x3000;本软件提供的外形有正方形、长方形、圆形、椭圆形、菱形和三角形（宽高相等的矩形就是正方形，宽高不等的圆形就是椭圆形）。其他外形的图章，可以把外形做成图片后作为外部图片引入，再把边框线宽设为0，文字全部用副文来排列。
10.引入图片不透明
&#x3000;&#x3000;扫描得到的图片，白色部分往往不是纯白色，引入后不能变成透明。请先用图像处理软件把图片的底色处理成纯白色，再作为外部图片引入。
11.计算机生成的字的宽高比例和实际刻的图章不一样
&#x3000;&#x3000;选中“强制文字外观”，再调整“强制宽度”和“强制高度”，文字就可以按任意宽高比例显示，与实际刻制的图章一致。
12.有些参数没法调整
&#x3000;&#x3000;编辑页面上没有的设置，例如各部分文字的字体和颜色、边框颜色、线颜色和底色，都在“格式”菜单中。
13.有些公章的文字弧形是V形的,怎么做?
&#x3000;&#x3000;在对应的弧形文字页中选中“V弧形”即可。如果文字间距不均匀，可以改用“自定义文字”逐个摆放文字。
14.强制字体大小时文字粗糙、模糊、失真
&#x3000;&#x3000;强制文字外观是把文字缩放到指定的大小，字号与强制大小相差越大，文字就越粗糙、模糊。请先选择一个与强制大小接近的字号，再进行强制。
15.五星大小等一些参数的调整
&#x3000;&#x3000;五星实际上是字体中的一个符号，它的大小由字体大小决定，请在“格式”菜单的“实心五星字体”或“空心五星字体”中调整；五星的颜色在“格式”菜单的“五星颜色”中调整。
16.象这样的图章怎么做:直径38MM,主文字15个,附文字5个,边框2MM,字大小3*6MM,文字离边1MM间距,中间有五星,五星大小约10MM
&#x3000;&#x3000;本软件中只有图章的大小（主边框的宽度和高度）以毫米为单位，其他参数（边框线宽、文字大小、文字间距、五星大小等）都以像素为单位，需要对照样章用眼睛调整到合适为止。“输出参数”页下方显示的“1毫米=…像素”可以帮助换算。
17.关于扫描图片不透明
&#x3000;&#x3000;扫描的图片要先把白色部分处理成透明（或纯白色）后才能使用，可以借助图像处理软件（如GIMP）完成。
18.关于繁体字输入
&#x3000;&#x3000;如果输入的繁体字显示不出来或显示成方框，说明当前字体中没有这些字，请换用其他包含繁体字的字体。
19.关于括号等非汉字字符的输入
&#x3000;&#x3000;括号、数字、字母等字符请尽量使用全角字符（如“（）”“１２３”），全角字符与汉字一样宽，排列起来更整齐。
20.关于椭圆时文字排版效果不好的解决
&#x3000;&#x3000;椭圆形图章的弧形文字效果不理想时，可以用本软件只做边框等部分，弧形文字用文字处理软件的艺术字制作，然后把两者叠放在一起。
21.关于需要实现2个实心五星等类似问题的解决
&#x3000;&#x3000;可以用副文实现：在副文中输入“★”，再设置好它的字体大小和位置。七个副文都可以这样使用。
22.关于gif透明
&#x3000;&#x3000;保存的GIF图片是透明的。有些看图软件会把透明的部分显示成白色，这并不影响它插入其他软件后的透明效果。
23.关于椭圆
&#x3000;&#x3000;在“边框类型”中选择“圆形(椭圆)”，然后把“矩形宽度”和“矩形高度”设为不同的数值，就得到椭圆。
24.关于边框模糊
&#x3000;&#x3000;如果需要边框模糊而文字清晰，可以分两次输出：一次只输出模糊的边框，另一次只输出清晰的文字，再用图像处理软件把两张图片合成在一起。
25.冷僻汉字的输入
&#x3000;&#x3000;本软件支持全部Unicode字符。冷僻字只要能用输入法输入，而且所选字体中有这个字，就能正常显示。
26.弧形文字排列不整齐
&#x3000;&#x3000;可以使用“自定义文字”：每个自定义文字最多3个字符，位置和旋转角度都可以自由设定，把每个字单独摆放到需要的位置。
27.在普通打印机上输出图章时，图章边界出现规则毛刺/锯齿
&#x3000;&#x3000;请使用“文件”菜单中的“按指定阀值对图章进行二值化保存”，把图章保存成只有两种颜色的图片后再打印。
</source>
        <translation>
1. Upside-down characters
    When choosing a font, do not pick a font whose name starts with &quot;@&quot;. Such fonts are meant for vertical text, and on a seal every character lies on its side. Choose the same font without the &quot;@&quot; instead.
2. Putting the seal into a Word document
    Save the seal as a picture with &quot;Save seal&quot; in the &quot;File&quot; menu (PNG is recommended), open the document in a word processor (WPS Writer, LibreOffice Writer, Word and so on) and choose the saved picture with the &quot;Picture&quot; command of the &quot;Insert&quot; menu.
3. Adjusting the picture in Word
    After inserting the picture, right-click it and set text wrapping to &quot;In front of text&quot; or &quot;Behind text&quot;; the picture can then be dragged anywhere with the mouse. Size, rotation and layout can be set exactly in the &quot;Format Picture&quot; dialog.
4. The saved picture looks rough
    The program smooths the jagged edges of frames and texts, so the saved picture itself is smooth. If it still looks rough when enlarged, raise &quot;Image dpi&quot; on the &quot;Output&quot; page and save again.
5. The picture is not transparent in Word
    Seals are saved transparent by default (&quot;Transparent&quot; on the &quot;Output&quot; page is ticked; PNG and GIF keep transparency). If the document still shows a white background, use &quot;Set transparent colour&quot; of the word processor&apos;s picture tools and click the white part of the picture.
6. Adjusting every setting again for each seal is tedious
    Once the settings are right, save them with &quot;Save as format&quot; in the &quot;File&quot; menu; next time choose that format with &quot;Load format&quot; and every setting comes back. Formats are kept in VnStampary.ini in the data folder (by default ~/.local/share/vantor/VnStampary/); up to 99 can be saved.
7. The picture does not change after a setting is changed
    Click &quot;Make seal&quot; to refresh the seal. When &quot;Live refresh&quot; is off, the seal is not redrawn after a change; click &quot;Make seal&quot; then as well.
8. Seals without a star in the middle
    Save the emblem you need (a party emblem, a company logo) as a BMP picture (PNG and JPEG work too), tick &quot;Use a picture&quot; on the &quot;Picture&quot; page and choose the file; it becomes the middle of the seal. Untick &quot;Show star&quot; on the &quot;Solid star&quot; page at the same time.
9. Seals of other shapes
    The program offers squares, rectangles, circles, ellipses, diamonds and triangles (a rectangle of equal sides is a square, a circle of unequal sides an ellipse). For other shapes, draw the shape as a picture and bring it in as the picture, set the frame line width to 0 and place all texts as sub texts.
10. A picture brought in is not transparent
    In scanned pictures the white is often not pure white and cannot become transparent. Make the background pure white with an image editor first, then bring the picture in.
11. The proportions of computer characters differ from a carved seal
    Tick &quot;Force text shape&quot; and adjust &quot;Forced width&quot; and &quot;Forced height&quot;; the text can then take any proportions, matching a carved seal.
12. Some settings cannot be found
    Settings not on the editing pages, such as the fonts and colours of the texts, the frame colour, the line colour and the background, are in the &quot;Format&quot; menu.
13. Some seals have their text on a V-shaped arc. How?
    Tick &quot;V arc&quot; on the page of that arc text. If the spacing is uneven, place the characters one by one as &quot;Custom&quot;.
14. Forced text sizes look rough, blurred or distorted
    Forcing the text shape scales the text to the given size; the further the font size is from the forced size, the rougher and blurrier the text. Choose a font size close to the forced size first, then force it.
15. The size of the star and similar settings
    The star is a symbol of a font, so its size is the font size: set it with &quot;Solid star font&quot; or &quot;Hollow star font&quot; in the &quot;Format&quot; menu; its colour with &quot;Star colour&quot; in the &quot;Format&quot; menu.
16. How to make a seal like this: 38 mm across, 15 main characters, 5 sub characters, a 2 mm frame, characters 3*6 mm, 1 mm from the frame, a star of about 10 mm in the middle
    Only the size of the seal (width and height of the main frame) is given in millimetres; everything else (frame width, text size, spacing, star size) is in pixels and is adjusted by eye against a sample. The &quot;1 mm = … pixels&quot; shown at the bottom of the &quot;Output&quot; page helps with the conversion.
17. Scanned pictures are not transparent
    Make the white of a scanned picture transparent (or pure white) before using it, for example with an image editor such as GIMP.
18. Traditional characters
    If traditional characters do not show or show as boxes, the current font does not have them; choose another font that has traditional characters.
19. Brackets and other characters that are not Chinese
    Prefer full-width forms for brackets, digits and letters (such as &quot;（）&quot; &quot;１２３&quot;): they are as wide as Chinese characters and line up better.
20. Texts on ellipses do not look good
    When the arc texts of an oval seal do not look right, make only the frames with this program, make the arc text with the word art of a word processor and lay the two over each other.
21. Two solid stars and similar needs
    Use a sub text: type &quot;★&quot; into a sub text and set its font size and position. All seven sub texts can be used this way.
22. GIF transparency
    Saved GIF pictures are transparent. Some picture viewers show the transparent part as white; that does not change the transparency in other programs.
23. Ellipses
    Choose &quot;Round&quot; as the shape and give &quot;Width mm&quot; and &quot;Height mm&quot; different values.
24. A blurred frame
    For a blurred frame with sharp text, save twice: once only the blurred frame, once only the sharp text, and combine the two pictures in an image editor.
25. Rare characters
    The program supports every Unicode character. A rare character shows as long as an input method can type it and the chosen font has it.
26. Arc texts are not evenly laid out
    Use &quot;Custom&quot;: each holds up to 3 characters with a free position and rotation, so every character can be placed where it belongs.
27. The seal edge is ragged on an ordinary printer
    Use &quot;Save in black and white by threshold&quot; in the &quot;File&quot; menu to save a two-colour picture, and print that.
</translation>
    </message>
    <message>
        <source>
澄岚印鉴工坊（VnStampary）软件许可协议
&#x3000;&#x3000;“澄岚印鉴工坊”软件（包括图形界面程序vnstampary、命令行程序vnstampary-cli及随附的说明文字、示例图片，以下称“本软件”）由澄岚软件工作室（vantor）按 MIT 许可证发布。您可以免费使用、复制、修改、合并、出版、分发、再许可和出售本软件，只须在本软件的所有副本中保留下面的版权声明和许可声明。本软件按“现状”提供，不附带任何担保。许可证以下面的英文原文为准：

%1

使用须知
&#x3000;&#x3000;1.用户必须合法使用本软件。印章的刻制和使用受国家法律法规管理，严禁使用本软件伪造、变造国家机关、企业、事业单位、社会团体或个人的印章，严禁用本软件制作的图案冒充真实印章或制作虚假文件。用户使用本软件制作的图章图片及格式文件，由用户自行负责并承担相应的法律责任。
&#x3000;&#x3000;2.本软件不联网，不收集、不上传用户的任何信息。用户的图章格式和设置只保存在本机的数据目录（默认为 ~/.local/share/vantor/VnStampary/）中，删除该目录即可清除全部数据。
&#x3000;&#x3000;澄岚软件工作室
</source>
        <translation>
VnStampary (澄岚印鉴工坊) licence
    The program VnStampary (the designer vnstampary, the command line program vnstampary-cli and the texts and sample pictures that come with them, &quot;the Software&quot;) is released by 澄岚软件工作室 (vantor) under the MIT licence. You may use, copy, modify, merge, publish, distribute, sublicense and sell the Software free of charge, provided the copyright notice and permission notice below are kept in all copies. The Software is provided &quot;as is&quot;, without warranty of any kind. The licence text below is the binding one:

%1

Notes on use
    1. The Software must be used lawfully. Making and using seals is governed by law; using the Software to forge or alter the seal of a state body, company, institution, association or person, passing its pictures off as real seals or making false documents is strictly forbidden. Users are responsible for the seal pictures and format files they make and bear the legal consequences.
    2. The Software does not use the network and collects or uploads nothing about its users. Seal formats and settings are kept only in the data folder on this computer (by default ~/.local/share/vantor/VnStampary/); deleting that folder removes all data.
    澄岚软件工作室
</translation>
    </message>
    <message>
        <source>
公章尺寸大小规定：
&#x3000;&#x3000;以下尺寸单位均为厘米；印章的环形文字一律自左而右环行；印文一律使用简化的宋体字。
1.党组织印章：圆形，直径4.2，边宽0.1，中央刊镰刀锤头，党组织名称自左而右环行。
2.工会印章：圆形，直径4.2，双边框，外边宽0.1，内边宽0.01，单位名称沿上弧自左而右环行。
3.国有企业、国有控股企业印章（含公司印章和内设部门印章）：圆形，直径4.2，边宽0.12，中央刊五角星，五角星外接圆直径1.4，单位名称自左而右环行，或者名称前段自左而右环行、后段自左而右横排在五角星下方。
4.专用印章：圆形，直径4.0，边宽0.1，中央不刊图案，单位名称沿上弧自左而右环行，专用印章名称自左而右横排在印章下方。
5.其他企业的内设部门、私营企业和个体工商户印章：圆形，直径3.8，边宽0.1，中央刊五角星，企业登记名称自左而右环行。
6.工商企业合同专用章：圆形，直径5.8，边宽0.15，中央不刊五角星，企业名称自左而右环行，开户银行、账号、电话、地址自上而下横排；同时刻制多枚的，在印章下方刊编号。
7.有限责任公司印章：圆形，直径4.0（专用印章和内设部门印章直径3.8），边宽0.1，中央刊五角星，名称自左而右环行，或者名称前段自左而右环行、后段自左而右横排。
8.股份有限公司印章：圆形，直径4.2（专用印章和内设部门印章直径4.0），边宽0.12（专用印章和内设部门印章边宽0.1），中央刊五角星，文字排列与第7条相同。
9.中外合资、中外合作和外商独资企业印章：椭圆形，横径4.5，竖径3.0，中央不刊五角星（可以刊企业标志），企业名称自左而右环行或者横排；需要刻制钢印和中外文印章的，可以按需要刻制。
10.地方性社会团体印章：圆形，直径4.2，中央刊五角星，社会团体名称自左而右环行。
</source>
        <translation>
Official seal sizes:
    All sizes below are in centimetres; ring texts always run clockwise from the left; seal texts use simplified Song characters.
1. Party organisation seals: round, diameter 4.2, frame 0.1, hammer and sickle in the middle, the organisation&apos;s name running around from the left.
2. Trade union seals: round, diameter 4.2, double frame, outer frame 0.1, inner frame 0.01, the unit&apos;s name along the upper arc from the left.
3. State-owned and state-controlled enterprises (company seals and department seals): round, diameter 4.2, frame 0.12, a star in the middle whose circumscribed circle is 1.4 across, the name running around from the left, or its first part around and the rest written across below the star.
4. Special-purpose seals: round, diameter 4.0, frame 0.1, nothing in the middle, the unit&apos;s name along the upper arc from the left, the purpose written across below.
5. Departments of other enterprises, private enterprises and individual businesses: round, diameter 3.8, frame 0.1, a star in the middle, the registered name running around from the left.
6. Contract seals of enterprises: round, diameter 5.8, frame 0.15, no star, the enterprise&apos;s name running around from the left, bank, account, telephone and address written across from top to bottom; when several are made, a number at the bottom.
7. Limited liability companies: round, diameter 4.0 (special-purpose and department seals 3.8), frame 0.1, a star in the middle, the name running around from the left, or its first part around and the rest across.
8. Joint-stock companies: round, diameter 4.2 (special-purpose and department seals 4.0), frame 0.12 (special-purpose and department seals 0.1), a star in the middle, texts as in item 7.
9. Sino-foreign joint ventures, cooperative and wholly foreign-owned enterprises: oval, 4.5 wide, 3.0 high, no star (the enterprise&apos;s emblem may be used), the name running around from the left or written across; steel seals and seals in Chinese and a foreign language may be made as needed.
10. Local associations: round, diameter 4.2, a star in the middle, the association&apos;s name running around from the left.
</translation>
    </message>
    <message>
        <source>
制作图章的一般步骤
1.在右边的“边框”页设置图章的大小：主边框的“矩形宽度”和“矩形高度”，单位是毫米。
2.在窗口下方的大输入框中输入弧形文字（默认为“澄岚软件工作室”），在“弧形文字”的“主弧形”页调整字体、起始角度、截止角度和文字与边界间距，然后点击“生成图章”。
3.在“副文”页修改副文1的文字（默认为“测试公章”），不需要时清空即可。
4.在“弧形文字”的“副弧形3”页清除默认的文字“１２３４５６７８９０”。
5.在“格式”菜单的“实心五星字体”中设置五星的字体和大小；不需要五星时，在“实心五星”页取消“显示实心五星”。
6.用“文件”菜单的“保存图章”保存图章。只有PNG和GIF格式能保持透明，推荐使用PNG格式，因为GIF格式不能记录图片的分辨率。
7.用“文件”菜单的“保存为格式”把当前的参数保存为图章格式，以后可以直接调用。
8.用“文件”菜单的“调用格式”调用以前保存的格式：选中格式后点击“选择”。
9.选中“强制文字外观”后，可以调整文字的宽度、高度、粗细和字间距。
10.弧形文字间距不均匀时，可以使用“自定义文字”逐个摆放文字；使用“V弧形”时，数字使用全角字符排列更整齐。
11.选中“文字平滑”后，强制文字外观中的某些设置不起作用。
12.用“文件”菜单的“打印图章”直接打印，调整左边距和上边距可以确定图章在纸上的位置；也可以把图章插入文字处理软件中再打印。
13.默认的分辨率是96dpi，在“输出参数”页提高“图像dpi”可以得到更清晰的图片（PNG、TIFF、JPEG和BMP格式会记录分辨率）。
14.取消“实时刷新界面”后，修改参数时图章不再自动更新，适合在速度较慢的计算机上使用；需要查看效果时点击“生成图章”。

简要步骤
1.在“边框”页设置图章大小。
2.在下方输入框中输入弧形文字，在“副文”页输入副文。
3.点击“生成图章”查看效果，按需要调整字体、位置和五星。
4.用“文件”菜单的“保存图章”保存为PNG图片。
5.把图片插入文档中使用，或者直接打印。

在文字处理软件中使用图章
&#x3000;&#x3000;插入图片：先把图章保存成图片文件，然后在文字处理软件（WPS文字、LibreOffice Writer、Word等）中用“插入”菜单中的“图片”命令选择这个文件。
&#x3000;&#x3000;调整图片：在图片上单击右键，把文字环绕方式设为“浮于文字上方”或“衬于文字下方”，图片就可以用鼠标随意拖动；大小和版式在“设置图片格式”对话框中调整。
</source>
        <translation>
Making a seal, step by step
1. Set the size of the seal on the &quot;Frame&quot; page on the right: &quot;Width mm&quot; and &quot;Height mm&quot; of the main frame, in millimetres.
2. Type the arc text into the large box at the bottom of the window (by default &quot;澄岚软件工作室&quot;), adjust its font, start angle, end angle and gap to the frame on the &quot;Main arc&quot; page of &quot;Arc&quot;, and click &quot;Make seal&quot;.
3. Change the text of sub text 1 on the &quot;Text&quot; page (by default &quot;测试公章&quot;), or clear it when it is not needed.
4. Clear the default text &quot;１２３４５６７８９０&quot; on the &quot;Arc 4&quot; page of &quot;Arc&quot;.
5. Set the font and size of the star with &quot;Solid star font&quot; in the &quot;Format&quot; menu; when no star is wanted, untick &quot;Show star&quot; on the &quot;Solid star&quot; page.
6. Save the seal with &quot;Save seal&quot; in the &quot;File&quot; menu. Only PNG and GIF keep transparency; PNG is recommended because GIF cannot record the resolution.
7. Save the current settings as a seal format with &quot;Save as format&quot; in the &quot;File&quot; menu, to load them directly later.
8. Load a saved format with &quot;Load format&quot; in the &quot;File&quot; menu: select it and click &quot;Choose&quot;.
9. With &quot;Force text shape&quot; ticked, the width, height, weight and spacing of the text can be adjusted.
10. When the spacing of an arc text is uneven, place the characters one by one as &quot;Custom&quot;; with &quot;V arc&quot;, full-width digits line up better.
11. With &quot;Smooth text&quot; ticked, some settings of the forced text shape have no effect.
12. Print directly with &quot;Print seal&quot; in the &quot;File&quot; menu; the left and top margins place the seal on the paper. The seal can also be inserted into a word processor and printed from there.
13. The default resolution is 96 dpi; a higher &quot;Image dpi&quot; on the &quot;Output&quot; page gives a sharper picture (PNG, TIFF, JPEG and BMP record the resolution).
14. With &quot;Live refresh&quot; off, the seal is no longer redrawn while settings change, which helps on slow computers; click &quot;Make seal&quot; to see the result.

In short
1. Set the size of the seal on the &quot;Frame&quot; page.
2. Type the arc text into the box at the bottom and the sub texts on the &quot;Text&quot; page.
3. Click &quot;Make seal&quot; to see it, and adjust fonts, positions and the star as needed.
4. Save it as a PNG picture with &quot;Save seal&quot; in the &quot;File&quot; menu.
5. Insert the picture into a document, or print it directly.

Using the seal in a word processor
    Inserting: save the seal as a picture file, then choose it with the &quot;Picture&quot; command of the &quot;Insert&quot; menu of the word processor (WPS Writer, LibreOffice Writer, Word and so on).
    Adjusting: right-click the picture and set text wrapping to &quot;In front of text&quot; or &quot;Behind text&quot;; the picture can then be dragged with the mouse; size and layout are set in the &quot;Format Picture&quot; dialog.
</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>文件不能被读取!<byte value="xd"/>
%1</source>
        <translation>The file cannot be read!</translation>
    </message>
    <message>
        <source>文件中有不是GBK编码的内容,为免损坏不能改写!<byte value="xd"/>
%1</source>
        <translation>The file holds text that is not GBK; it is not rewritten so that nothing is damaged!</translation>
    </message>
    <message>
        <source>文件不能被写入!<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>The file cannot be written!</translation>
    </message>
    <message>
        <source>文件正被另一个程序修改,请稍后再试!<byte value="xd"/>
%1</source>
        <translation>Another program is changing the file; please try again later!</translation>
    </message>
    <message>
        <source>文件不能被锁定!<byte value="xd"/>
%1</source>
        <translation>The file cannot be locked!</translation>
    </message>
</context>
<context>
    <name>Json</name>
    <message>
        <source>JSON 中的 %1: %2</source>
        <translation>%1 in the JSON: %2</translation>
    </message>
    <message>
        <source>需要整数</source>
        <translation>an integer is needed</translation>
    </message>
    <message>
        <source>超出范围 %1..%2</source>
        <translation>outside %1..%2</translation>
    </message>
    <message>
        <source>需要 true 或 false</source>
        <translation>true or false is needed</translation>
    </message>
    <message>
        <source>需要字体对象</source>
        <translation>a font object is needed</translation>
    </message>
    <message>
        <source>需要字体名称</source>
        <translation>a face name is needed</translation>
    </message>
    <message>
        <source>未知的字体成员</source>
        <translation>unknown font member</translation>
    </message>
    <message>
        <source>需要文字</source>
        <translation>a text is needed</translation>
    </message>
    <message>
        <source>文字最多 %1 个字符</source>
        <translation>a text has at most %1 characters</translation>
    </message>
    <message>
        <source>未知的参数</source>
        <translation>unknown parameter</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>MainWindowWiring</name>
    <message>
        <source>输出分辨率</source>
        <translation>Export resolution</translation>
    </message>
    <message>
        <source>按图像dpi</source>
        <translation>As the image dpi</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>图像尺寸超出BMP格式的限制</source>
        <translation>the picture is too large for BMP</translation>
    </message>
    <message>
        <source>文件不是合法的图像文件!</source>
        <translation>The file is not a valid picture!</translation>
    </message>
    <message>
        <source>dpi设置失败!</source>
        <translation>Setting the dpi failed!</translation>
    </message>
    <message>
        <source>文件不存在!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>文件读取失败!</source>
        <translation>Reading the file failed!</translation>
    </message>
    <message>
        <source>系统调色板数据缺失</source>
        <translation>the system palette data is missing</translation>
    </message>
    <message>
        <source>颜色量化失败</source>
        <translation>colour reduction failed</translation>
    </message>
    <message>
        <source>图像尺寸超出GIF格式的限制</source>
        <translation>the picture is too large for GIF</translation>
    </message>
    <message>
        <source>图像尺寸超出JPEG格式的限制</source>
        <translation>the picture is too large for JPEG</translation>
    </message>
    <message>
        <source>dpi值%1无效,应在1到65535之间!</source>
        <translation>The dpi %1 is invalid; it must be between 1 and 65535!</translation>
    </message>
    <message>
        <source>图像编码失败!</source>
        <translation>Encoding the picture failed! </translation>
    </message>
    <message>
        <source>没有可保存的图像!</source>
        <translation>There is no picture to save!</translation>
    </message>
    <message>
        <source>文件保存失败!</source>
        <translation>Saving the file failed! </translation>
    </message>
    <message>
        <source>图像编码失败!内存不足<byte value="xd"/>
</source>
        <translation>Encoding the picture failed: out of memory</translation>
    </message>
    <message>
        <source>二值化阀值%1无效,应在0到255之间!</source>
        <translation>The threshold %1 is invalid; it must be between 0 and 255!</translation>
    </message>
    <message>
        <source>图像处理失败!内存不足<byte value="xd"/>
</source>
        <translation>Processing the picture failed: out of memory</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>图章输出参数设置</source>
        <translation>Seal output settings</translation>
    </message>
</context>
<context>
    <name>PageBuilder</name>
    <message>
        <source>字高 %1像素</source>
        <translation>%1 px high</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>文件不存在!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>文件不是合法的图像文件!</source>
        <translation>The file is not a valid picture!</translation>
    </message>
    <message>
        <source>文件中图片序号不能小于0<byte value="xd"/>
</source>
        <translation>The picture number in the file cannot be below 0</translation>
    </message>
    <message>
        <source>文件中图片序号不能大于或等于%1</source>
        <translation>The picture number in the file must be below %1</translation>
    </message>
    <message>
        <source>图片尺寸%1×%2像素太大,无法处理</source>
        <translation>the picture of %1×%2 pixels is too large to process</translation>
    </message>
    <message>
        <source>图片记录的分辨率%1dpi无效,按%2dpi处理。</source>
        <translation>The resolution %1 dpi recorded in the picture is invalid; %2 dpi is used.</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>SamplePage</name>
    <message>
        <source>参数值不正确: %1=%2</source>
        <translation>Invalid value: %1=%2</translation>
    </message>
    <message>
        <source>文件不能写入!<byte value="xd"/>
</source>
        <translation>The file cannot be written!</translation>
    </message>
    <message>
        <source>无法识别的参数: %1</source>
        <translation>Unknown setting: %1</translation>
    </message>
    <message>
        <source>目录不能被建立!<byte value="xd"/>
</source>
        <translation>The folder cannot be created!</translation>
    </message>
</context>
<context>
    <name>SampleWindow</name>
    <message>
        <source>图章示例</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>示例页面位于: %1</source>
        <translation>The sample page is at: %1</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>SaveCommand</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>只有保存为gif或png格式,图章才透明,继续?</source>
        <translation>Only GIF and PNG keep the seal transparent. Continue?</translation>
    </message>
    <message>
        <source>内存不足,不能保存图章!<byte value="xd"/>
</source>
        <translation>Out of memory: the seal cannot be saved!</translation>
    </message>
    <message>
        <source>存盘成功!</source>
        <translation>Saved!</translation>
    </message>
</context>
<context>
    <name>SealController</name>
    <message>
        <source>内存不足,不能生成图章!</source>
        <translation>Out of memory: the seal cannot be made!</translation>
    </message>
</context>
<context>
    <name>SealPrintDialog</name>
    <message>
        <source>图章打印</source>
        <translation>Print seal</translation>
    </message>
    <message>
        <source>页边距</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>厘米</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>英寸</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Normal 按实际尺寸打印:图章按输出分辨率 %1 dpi 生成,%2×%3 像素,印在纸上就是 %4×%5 毫米。图章要设定分辨率,就是为了按实际尺寸输出。</source>
        <translation>Normal prints the true size: the seal is made at the output resolution of %1 dpi, %2×%3 pixels, which is %4×%5 mm on paper. The seal has a resolution so that it comes out at its true size.</translation>
    </message>
    <message>
        <source>打印机设置...</source>
        <translation>Printer setup...</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打印机不能开始打印!</source>
        <translation>The printer cannot start printing!</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print preview</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>目录不能被建立!<byte value="xd"/>
</source>
        <translation>The folder cannot be created!</translation>
    </message>
    <message>
        <source>设置文件不能被删除!<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>The settings file cannot be deleted!</translation>
    </message>
</context>
<context>
    <name>SubTextPage</name>
    <message>
        <source>副文</source>
        <translation>Sub</translation>
    </message>
    <message>
        <source>文字字体</source>
        <translation>Text font</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text colour</translation>
    </message>
</context>
<context>
    <name>Tf_about</name>
    <message>
        <source>关于......</source>
        <translation>About......</translation>
    </message>
    <message>
        <source>澄岚印鉴工坊</source>
        <translation>VnStampary</translation>
    </message>
    <message>
        <source>VnStampary 公章图案设计</source>
        <translation>VnStampary seal designer</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Tf_gs_save</name>
    <message>
        <source>图章格式保存</source>
        <translation>Save seal format</translation>
    </message>
    <message>
        <source>格式序号</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>格式名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请输入格式名称!</source>
        <translation>Please enter a format name!</translation>
    </message>
</context>
<context>
    <name>Tf_gsxz</name>
    <message>
        <source>图章格式选择</source>
        <translation>Choose seal format</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Tf_help</name>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved!</translation>
    </message>
</context>
<context>
    <name>Tf_mosaic</name>
    <message>
        <source>马赛克/柔化特效处理</source>
        <translation>Mosaic and soften</translation>
    </message>
    <message>
        <source>打开图片</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>还原图片</source>
        <translation>Restore picture</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>保存图片并退出</source>
        <translation>Save and exit</translation>
    </message>
    <message>
        <source>马赛克处理</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>柔化处理</source>
        <translation>Soften</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>二值化阀值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>马赛克次数</source>
        <translation>Spots</translation>
    </message>
    <message>
        <source>块大小</source>
        <translation>Block size</translation>
    </message>
    <message>
        <source>杂点比例</source>
        <translation>Ink rate</translation>
    </message>
    <message>
        <source>柔化系数</source>
        <translation>Softening</translation>
    </message>
    <message>
        <source>内存不足!</source>
        <translation>Out of memory!</translation>
    </message>
    <message>
        <source>正在处理,请少等......</source>
        <translation>Working, please wait......</translation>
    </message>
    <message>
        <source>处理完毕</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>Tf_tmd</name>
    <message>
        <source>图像透明度</source>
        <translation>Picture opacity</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>打开图片</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>保存调整后图片</source>
        <translation>Save adjusted picture</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp *.gif *.ico)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.ico)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>二值化阀值必须在0到255之间: %1</source>
        <translation>The threshold must be between 0 and 255: %1</translation>
    </message>
    <message>
        <source>透明度必须在0到100之间: %1</source>
        <translation>The opacity must be between 0 and 100: %1</translation>
    </message>
    <message>
        <source>文件不能写入!</source>
        <translation>The file cannot be written!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>dpi值%1无效,应在1到65535之间!<byte value="xd"/>
</source>
        <translation>The dpi %1 is invalid; it must be between 1 and 65535!</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>1毫米=%1像素</source>
        <translation>1 mm = %1 pixels</translation>
    </message>
    <message>
        <source>字体1磅=%1像素=%2毫米</source>
        <translation>1 pt = %1 pixels = %2 mm</translation>
    </message>
    <message>
        <source>%1号字体=%2像素=%3毫米</source>
        <translation>%1 pt font = %2 pixels = %3 mm</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>字体名称不能为空: %1</source>
        <translation>the face name cannot be empty: %1</translation>
    </message>
    <message>
        <source>字体大小必须大于0: %1</source>
        <translation>the font size must be above 0: %1</translation>
    </message>
    <message>
        <source>无法识别的字体部分 &quot;%1&quot; (可用: 大小如 22pt 或 29px, bold, italic, regular)</source>
        <translation>unknown font part &quot;%1&quot; (known: a size such as 22pt or 29px, bold, italic, regular)</translation>
    </message>
    <message>
        <source>需要十进制整数</source>
        <translation>a decimal integer is needed</translation>
    </message>
    <message>
        <source>超出范围 %1..%2</source>
        <translation>outside %1..%2</translation>
    </message>
    <message>
        <source>颜色需要 #RRGGBB、#RGB、颜色名称(如 red)或十进制值</source>
        <translation>a colour needs #RRGGBB, #RGB, a colour name (such as red) or a decimal value</translation>
    </message>
    <message>
        <source>需要 0 或 1</source>
        <translation>0 or 1 is needed</translation>
    </message>
    <message>
        <source>文字最多 %1 个字符</source>
        <translation>a text has at most %1 characters</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>十进制整数</source>
        <translation>decimal integer</translation>
    </message>
    <message>
        <source>0/1 (0 为居中)</source>
        <translation>0/1 (0 centres)</translation>
    </message>
    <message>
        <source>十进制颜色值 (BGR)</source>
        <translation>decimal colour (BGR)</translation>
    </message>
    <message>
        <source>字体文字</source>
        <translation>font text</translation>
    </message>
    <message>
        <source>编码文字</source>
        <translation>encoded text</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>file path</translation>
    </message>
    <message>
        <source>字体不能按原样保存:字体名称中不能有分号、引号或控制字符,字号和分辨率不能超过65535</source>
        <translation>The font cannot be stored as it is: a face name cannot hold semicolons, quotes or control characters, and size and resolution cannot exceed 65535</translation>
    </message>
    <message>
        <source>路径不能按原样保存:路径中不能有回车、换行符</source>
        <translation>The path cannot be stored as it is: it cannot hold line breaks</translation>
    </message>
    <message>
        <source>这个值不能按原样保存</source>
        <translation>This value cannot be stored as it is</translation>
    </message>
</context>
<context>
    <name>vns::gui::PreviewSurface</name>
    <message>
        <source>适合窗口</source>
        <translation>Fit to window</translation>
    </message>
</context>
<context>
    <name>vns::gui::Tf_main</name>
    <message>
        <source>澄岚印鉴工坊 ver:7.61</source>
        <translation>VnStampary ver:7.61</translation>
    </message>
    <message>
        <source>正在生成图章,请等待......</source>
        <translation>Making the seal, please wait......</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>默认,没使用图章格式</source>
        <translation>Default, no seal format used</translation>
    </message>
    <message>
        <source>保存图章</source>
        <translation>Save seal</translation>
    </message>
    <message>
        <source>打印图章</source>
        <translation>Print seal</translation>
    </message>
    <message>
        <source>按指定阀值对图章进行二值化保存</source>
        <translation>Save in black and white by threshold</translation>
    </message>
    <message>
        <source>调用格式</source>
        <translation>Load format</translation>
    </message>
    <message>
        <source>保存为格式</source>
        <translation>Save as format </translation>
    </message>
    <message>
        <source>格式文件另存</source>
        <translation>Export format file</translation>
    </message>
    <message>
        <source>导入格式文件</source>
        <translation>Import format file</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>底色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>线颜色</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <source>弧形文字字体</source>
        <translation>Arc text font</translation>
    </message>
    <message>
        <source>副文文字字体</source>
        <translation>Sub text font</translation>
    </message>
    <message>
        <source>实心五星字体</source>
        <translation>Solid star font</translation>
    </message>
    <message>
        <source>空心五星字体</source>
        <translation>Hollow star font</translation>
    </message>
    <message>
        <source>自定义文字字体</source>
        <translation>Custom text font</translation>
    </message>
    <message>
        <source>五星颜色</source>
        <translation>Star colour</translation>
    </message>
    <message>
        <source>弧形文字颜色</source>
        <translation>Arc text colour</translation>
    </message>
    <message>
        <source>副文文字颜色</source>
        <translation>Sub text colour</translation>
    </message>
    <message>
        <source>自定义文字颜色</source>
        <translation>Custom text colour</translation>
    </message>
    <message>
        <source>五星/边框/线/弧形文字/副文/自定义文字颜色</source>
        <translation>Star/frame/line/arc/sub/custom text colour</translation>
    </message>
    <message>
        <source>不使用皮肤外观</source>
        <translation>No skin</translation>
    </message>
    <message>
        <source>生成桌面快捷图标</source>
        <translation>Create desktop shortcut</translation>
    </message>
    <message>
        <source>恢复默认设置</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>印章知识</source>
        <translation>Seal sizes</translation>
    </message>
    <message>
        <source>软件许可协议</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>查看图章示例</source>
        <translation>Seal samples</translation>
    </message>
    <message>
        <source>如果使用中有问题,请先看帮助</source>
        <translation>If something is unclear, please read Help first</translation>
    </message>
    <message>
        <source>图章预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>图章示例</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>更新列表</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>输出参数</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>弧形文字</source>
        <translation>Arc</translation>
    </message>
    <message>
        <source>副文</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>特效</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>自定义文字</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>生成图章</source>
        <translation>Make seal</translation>
    </message>
    <message>
        <source>实时刷新界面</source>
        <translation>Live refresh</translation>
    </message>
    <message>
        <source>双击打开路径所在目录</source>
        <translation>Double-click to open the folder</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>设置成功,退出程序!</source>
        <translation>Done; the program exits now!</translation>
    </message>
    <message>
        <source>主弧形文字 文字</source>
        <translation>Main arc text</translation>
    </message>
    <message>
        <source>图章预览和说明</source>
        <translation>Seal preview and notes</translation>
    </message>
    <message>
        <source>五星、外部图片和线</source>
        <translation>Stars, picture and lines</translation>
    </message>
    <message>
        <source>参数页</source>
        <translation>Parameter pages</translation>
    </message>
    <message>
        <source>生成图章 (F5)</source>
        <translation>Make seal (F5)</translation>
    </message>
    <message>
        <source>程序所在目录</source>
        <translation>Program folder</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>格式(&amp;G)</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>系统(&amp;S)</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
</TS>
