<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ColorModes</name>
    <message>
        <source>Set Color Mode (RGB 7 colors).</source>
        <translation>カラーモード（RGB 7色）に設定します。</translation>
    </message>
    <message>
        <source>Set Color Mode</source>
        <translation>カラーモード設定</translation>
    </message>
    <message>
        <source>Set B-W Mode (monocro colors).</source>
        <translation>白黒モード（モノクロ）に設定します。</translation>
    </message>
    <message>
        <source>Set B-W Mode</source>
        <translation>白黒モード設定</translation>
    </message>
</context>
<context>
    <name>CopyPrint</name>
    <message>
        <source>Copy Window Image to Clip-Board?</source>
        <translation>ウィンドウの画像をクリップボードにコピーしますか？</translation>
    </message>
    <message>
        <source>Certifying</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Can not print. Perhaps printer not ready.</source>
        <translation>印刷できません。プリンターの準備ができていない可能性があります。</translation>
    </message>
    <message>
        <source>Can not copy the window image: the clip board is not available.</source>
        <translation>ウィンドウの画像をコピーできません: クリップボードが使えません。</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source> and %1 more</source>
        <translation> ほか %1 行</translation>
    </message>
    <message>
        <source> and </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Line %1 of the velocity data file &quot;%2&quot; does not begin with a number and is read as 0.</source>
        <translation>速度データファイル &quot;%2&quot; の %1 行目は数値で始まっていないため、0 として読み込みます。</translation>
    </message>
    <message>
        <source>Lines %1 of the velocity data file &quot;%2&quot; do not begin with a number and are read as 0.</source>
        <translation>速度データファイル &quot;%2&quot; の %1 行目は数値で始まっていないため、0 として読み込みます。</translation>
    </message>
    <message>
        <source>The velocity data file &quot;%1&quot; holds more than 40 lines; those after line 40 are not read.</source>
        <translation>速度データファイル &quot;%1&quot; は 40 行を超えています。41 行目以降は読み込みません。</translation>
    </message>
    <message>
        <source>The velocity data file &quot;%1&quot; is larger than 1 MiB; the rest is not read.</source>
        <translation>速度データファイル &quot;%1&quot; は 1 MiB を超えています。残りは読み込みません。</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>DialogModel</name>
    <message>
        <source>%1 must be %2</source>
        <translation>%1 には %2 のいずれかを指定してください</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>unknown field &apos;%1&apos;</source>
        <translation>不明な項目 &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>DrawingArea</name>
    <message>
        <source>Picture</source>
        <translation>図</translation>
    </message>
    <message>
        <source>No picture drawn yet.</source>
        <translation>まだ図を描いていません。</translation>
    </message>
</context>
<context>
    <name>EngineRun</name>
    <message>
        <source>time step dt =%1</source>
        <translation>時間刻み dt =%1</translation>
    </message>
    <message>
        <source>light velocity c =%1</source>
        <translation>光速 c =%1</translation>
    </message>
    <message>
        <source>angular velocity =%1</source>
        <translation>角速度 =%1</translation>
    </message>
    <message>
        <source>node number =%1</source>
        <translation>ノード数 =%1</translation>
    </message>
    <message>
        <source>start position (x0, y0) = (%1,%2)</source>
        <translation>開始位置 (x0, y0) = (%1,%2)</translation>
    </message>
    <message>
        <source>In this run: %1.<byte value="xd"/>
Change them in Tools &gt; Option... or in the parameter dialog.</source>
        <translation>この実行の値: %1。<byte value="xd"/>
ツール &gt; オプション... またはパラメータ入力で変更してください。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>The picture was stopped at time step %1 (t =%2) after %3 points without reaching the plotting radius.<byte value="xd"/>
</source>
        <translation>描画半径に達しないまま、%3 点を描いた時間ステップ %1 (t =%2) で描画を止めました。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>the time t =%1 is no longer a finite number</source>
        <translation>時刻 t =%1 が有限の数ではなくなりました</translation>
    </message>
    <message>
        <source>%1 =%2 is no longer a finite number</source>
        <translation>%1 =%2 が有限の数ではなくなりました</translation>
    </message>
    <message>
        <source>a time step no longer changes the time (t + dt = t at t =%1), so the picture cannot grow</source>
        <translation>時間ステップを進めても時刻が変わらない (t =%1 で t + dt = t) ため、図をこれ以上描けません</translation>
    </message>
    <message>
        <source>The picture was stopped at time step %1: %2.<byte value="xd"/>
</source>
        <translation>時間ステップ %1 で描画を止めました: %2。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>%1 =%2 is not a number the picture can be drawn with.<byte value="xd"/>
%3</source>
        <translation>%1 =%2 では図を描けません。<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Set it in Tools &gt; Option...</source>
        <translation>ツール &gt; オプション... で設定してください。</translation>
    </message>
    <message>
        <source>Type a smaller value in the parameter dialog.</source>
        <translation>パラメータ入力でより小さな値を入力してください。</translation>
    </message>
    <message>
        <source>The time step dt =%1 must be a number greater than 0.<byte value="xd"/>
Set the time interval in Tools &gt; Option..., page &quot;Calculation Parameters&quot;.</source>
        <translation>時間刻み dt =%1 は 0 より大きな数でなければなりません。<byte value="xd"/>
ツール &gt; オプション... の「計算パラメータ」ページで時間間隔を設定してください。</translation>
    </message>
    <message>
        <source>The light velocity c =%1 must be a number greater than 0.<byte value="xd"/>
Set it in Tools &gt; Option..., page &quot;physics constant&quot;.</source>
        <translation>光速 c =%1 は 0 より大きな数でなければなりません。<byte value="xd"/>
ツール &gt; オプション... の「物理定数」ページで設定してください。</translation>
    </message>
    <message>
        <source>v/c must lie between -1 and 1 for a relativistic run.</source>
        <translation>相対論的な計算では v/c は -1 から 1 の間でなければなりません。</translation>
    </message>
</context>
<context>
    <name>ExportAnimation</name>
    <message>
        <source>The program %1 was not found beside this one.</source>
        <translation>プログラム %1 がこのプログラムと同じ場所に見つかりません。</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1 を起動できませんでした。</translation>
    </message>
    <message>
        <source>%1 ended before the file was written.</source>
        <translation>ファイルを書き終える前に %1 が終了しました。</translation>
    </message>
    <message>
        <source>The picture&apos;s own (%1 x %2)</source>
        <translation>図の大きさのまま (%1 x %2)</translation>
    </message>
    <message>
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message>
        <source>1920 x 1080</source>
        <translation>1920 x 1080</translation>
    </message>
    <message>
        <source>Typed below</source>
        <translation>下に入力した大きさ</translation>
    </message>
    <message>
        <source>Type a file name.</source>
        <translation>ファイル名を入力してください。</translation>
    </message>
    <message>
        <source>The file&apos;s name must end in .mp4, .webm or .gif.</source>
        <translation>ファイル名は .mp4、.webm または .gif で終わらなければなりません。</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 はフォルダーです。</translation>
    </message>
    <message>
        <source>The frames are a whole number from 1 to %1.</source>
        <translation>フレーム数には 1 から %1 までの整数を指定します。</translation>
    </message>
    <message>
        <source>The frames a second are a number from %1 to %2.</source>
        <translation>毎秒のフレーム数には %1 から %2 までの数を指定します。</translation>
    </message>
    <message>
        <source>The size is from %1 x %1 to %2 x %3 pixels.</source>
        <translation>大きさは %1 x %1 から %2 x %3 ピクセルまでです。</translation>
    </message>
    <message>
        <source>The width and the height must be even numbers.</source>
        <translation>幅と高さは偶数でなければなりません。</translation>
    </message>
    <message>
        <source>The hold is a number of seconds from 0 to %1.</source>
        <translation>最後に止める時間には 0 から %1 までの秒数を指定します。</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>フレーム数:</translation>
    </message>
    <message>
        <source>Frames a second:</source>
        <translation>毎秒のフレーム数:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>大きさ:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Hold at the end (s):</source>
        <translation>最後に止める時間 (秒):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Draw a picture first: its build-up is what is exported.</source>
        <translation>先に図を描いてください。書き出すのはその描かれていく様子です。</translation>
    </message>
    <message>
        <source>Writing %1 ...</source>
        <translation>%1 を書き出しています...</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>アニメーションの書き出し</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>書き出しの進み具合</translation>
    </message>
    <message>
        <source>%1 of %2 frames</source>
        <translation>%2 フレーム中 %1 フレーム</translation>
    </message>
    <message>
        <source>The animation could not be written to %1:<byte value="xd"/>
%2</source>
        <translation>アニメーションを %1 に書き出せませんでした:<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>FormGrid</name>
    <message>
        <source>Can not save the velocity data file
%1
%2</source>
        <translation>速度データファイルを保存できません
%1
%2</translation>
    </message>
    <message>
        <source>Can not read the velocity data file
%1
%2</source>
        <translation>速度データファイルを読み込めません
%1
%2</translation>
    </message>
    <message>
        <source>Can not save the graph image as
%1
%2</source>
        <translation>グラフの画像を保存できません
%1
%2</translation>
    </message>
    <message>
        <source>Output of Graph Plot</source>
        <translation>グラフの出力</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>Print Out</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Data Read</source>
        <translation>データ読込</translation>
    </message>
    <message>
        <source>Data Save</source>
        <translation>データ保存</translation>
    </message>
    <message>
        <source>Velocity Data Maker</source>
        <translation>速度データ作成</translation>
    </message>
    <message>
        <source>Velocity data</source>
        <translation>速度データ</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>セル</translation>
    </message>
    <message>
        <source>Velocity graph</source>
        <translation>速度のグラフ</translation>
    </message>
</context>
<context>
    <name>FormIn1</name>
    <message>
        <source>Source Location (x0,y0)</source>
        <translation>波源の位置 (x0,y0)</translation>
    </message>
    <message>
        <source>x0:</source>
        <translation>x0:</translation>
    </message>
    <message>
        <source>y0:</source>
        <translation>y0:</translation>
    </message>
    <message>
        <source>Relative Velocity, v/c:</source>
        <translation>相対速度 v/c:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Calculation for static particle.</source>
        <translation>静止した粒子の計算です。</translation>
    </message>
    <message>
        <source>Relativitistic calculation for moving particle.</source>
        <translation>運動する粒子の相対論的な計算です。</translation>
    </message>
    <message>
        <source>Non-relativitistic calculation for moving particle.</source>
        <translation>運動する粒子の非相対論的な計算です。</translation>
    </message>
    <message>
        <source>Data Input</source>
        <translation>データ入力</translation>
    </message>
</context>
<context>
    <name>FormIn2</name>
    <message>
        <source>constant</source>
        <translation>一定</translation>
    </message>
    <message>
        <source>file data</source>
        <translation>ファイルのデータ</translation>
    </message>
    <message>
        <source>Variable(Type 1)</source>
        <translation>可変 (タイプ 1)</translation>
    </message>
    <message>
        <source>Source Location </source>
        <translation>波源の位置 </translation>
    </message>
    <message>
        <source>x0:</source>
        <translation>x0:</translation>
    </message>
    <message>
        <source>y0:</source>
        <translation>y0:</translation>
    </message>
    <message>
        <source>Angular Velocity</source>
        <translation>角速度</translation>
    </message>
    <message>
        <source>Node Number </source>
        <translation>ノード数 </translation>
    </message>
    <message>
        <source>knode:</source>
        <translation>knode:</translation>
    </message>
    <message>
        <source>Initial Relative Velocity</source>
        <translation>初期相対速度</translation>
    </message>
    <message>
        <source>v/c:</source>
        <translation>v/c:</translation>
    </message>
    <message>
        <source>Velocity Mode</source>
        <translation>速度モード</translation>
    </message>
    <message>
        <source>Type 1: Linear (v(t)=A+Bt)</source>
        <translation>タイプ 1: 線形 (v(t)=A+Bt)</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message>
        <source>Plotting Radius(dots)</source>
        <translation>描画半径(ドット)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Defalt</source>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Parameter Input</source>
        <translation>パラメータ入力</translation>
    </message>
</context>
<context>
    <name>FormIn3</name>
    <message>
        <source>Source Location </source>
        <translation>波源の位置 </translation>
    </message>
    <message>
        <source>x0:</source>
        <translation>x0:</translation>
    </message>
    <message>
        <source>y0:</source>
        <translation>y0:</translation>
    </message>
    <message>
        <source>Node Number </source>
        <translation>ノード数 </translation>
    </message>
    <message>
        <source>Relative Velocity</source>
        <translation>相対速度</translation>
    </message>
    <message>
        <source>knode:</source>
        <translation>knode:</translation>
    </message>
    <message>
        <source>v/c:</source>
        <translation>v/c:</translation>
    </message>
    <message>
        <source>Revolution Ratio</source>
        <translation>回転比</translation>
    </message>
    <message>
        <source>rxz:</source>
        <translation>rxz:</translation>
    </message>
    <message>
        <source>ryz:</source>
        <translation>ryz:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Defalt</source>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Parameter Input</source>
        <translation>パラメータ入力</translation>
    </message>
</context>
<context>
    <name>FormScale</name>
    <message>
        <source>A picture is being drawn.</source>
        <translation>図を描いているところです。</translation>
    </message>
    <message>
        <source>Holds the ratio of width/height. as 1.6</source>
        <translation>幅と高さの比を 1.6 に保つ</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Graph Size:</source>
        <translation>グラフの大きさ:</translation>
    </message>
    <message>
        <source>(cm)  X</source>
        <translation>(cm)  X</translation>
    </message>
    <message>
        <source>(cm)</source>
        <translation>(cm)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Graphic Scale Setting</source>
        <translation>グラフの大きさの設定</translation>
    </message>
    <message>
        <source>Width (cm)</source>
        <translation>幅 (cm)</translation>
    </message>
    <message>
        <source>Height (cm)</source>
        <translation>高さ (cm)</translation>
    </message>
</context>
<context>
    <name>Formfile</name>
    <message>
        <source>Save File Path：</source>
        <translation>保存先：</translation>
    </message>
    <message>
        <source>File Name：</source>
        <translation>ファイル名：</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Type a file name.</source>
        <translation>ファイル名を入力してください。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>フォルダー %1 がありません。</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 はフォルダーです。</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 は既にあります。置き換えますか？</translation>
    </message>
    <message>
        <source>Drive：</source>
        <translation>ドライブ：</translation>
    </message>
    <message>
        <source>Directry：</source>
        <translation>フォルダー：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The manual %1 was not found. Looked for:
%2</source>
        <translation>マニュアル %1 が見つかりません。探した場所:
%2</translation>
    </message>
    <message>
        <source>The manual %1 could not be opened with the desktop&apos;s program for web pages either.</source>
        <translation>マニュアル %1 はデスクトップの Web ページ用のプログラムでも開けませんでした。</translation>
    </message>
    <message>
        <source>Option Setting of Web browser will be missed. Please check it</source>
        <translation>オプションの Web ブラウザーの設定が正しくないようです。確認してください</translation>
    </message>
</context>
<context>
    <name>ImageFile</name>
    <message>
        <source>The picture has too many points to keep as drawing for a vector file; save it as .bmp or .png.</source>
        <translation>図の点が多すぎてベクター形式のファイルには保存できません。.bmp または .png で保存してください。</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>node %1</source>
        <translation>ノード %1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 ほか %2</translation>
    </message>
    <message>
        <source>nodes %1</source>
        <translation>ノード %1</translation>
    </message>
    <message>
        <source>the disc of radius 180 around the source</source>
        <translation>波源のまわりの半径 180 の円盤</translation>
    </message>
    <message>
        <source>fronts, one a time step</source>
        <translation>伝播面（時間刻みごとに一つ）</translation>
    </message>
    <message>
        <source>the source as each front left it</source>
        <translation>各伝播面が出たときの波源</translation>
    </message>
    <message>
        <source>each front&apos;s point at 225 degrees</source>
        <translation>各伝播面の 225 度の点</translation>
    </message>
    <message>
        <source>from the source to its front&apos;s point</source>
        <translation>波源からその伝播面の点まで</translation>
    </message>
    <message>
        <source>the spin Lz at distance r</source>
        <translation>距離 r におけるスピン Lz</translation>
    </message>
    <message>
        <source>the axes r and Lz</source>
        <translation>r 軸と Lz 軸</translation>
    </message>
    <message>
        <source>r = c/ω</source>
        <translation>r = c/ω</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>File(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Save Window Image to File(&amp;S)...</source>
        <translation>ウィンドウの画像をファイルに保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Save Scene...</source>
        <translation>シーンを保存...</translation>
    </message>
    <message>
        <source>Open Scene...</source>
        <translation>シーンを開く...</translation>
    </message>
    <message>
        <source>Copy Window Image to Clip boad(&amp;C)</source>
        <translation>ウィンドウの画像をクリップボードにコピー(&amp;C)</translation>
    </message>
    <message>
        <source>Print Out of Window Image(&amp;P)</source>
        <translation>ウィンドウの画像を印刷(&amp;P)</translation>
    </message>
    <message>
        <source>Quit(&amp;Q)</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Display(&amp;L)</source>
        <translation>表示(&amp;L)</translation>
    </message>
    <message>
        <source>Color mode(&amp;N)</source>
        <translation>カラーモード(&amp;N)</translation>
    </message>
    <message>
        <source>B - W mode(&amp;M)</source>
        <translation>白黒モード(&amp;M)</translation>
    </message>
    <message>
        <source>Scale Change(&amp;S)</source>
        <translation>大きさの変更(&amp;S)</translation>
    </message>
    <message>
        <source>Light Background</source>
        <translation>明るい背景</translation>
    </message>
    <message>
        <source>Draw at Once</source>
        <translation>すぐに描く</translation>
    </message>
    <message>
        <source>Draw to Watch</source>
        <translation>見ながら描く</translation>
    </message>
    <message>
        <source>Draw Slowly</source>
        <translation>ゆっくり描く</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom 1x</source>
        <translation>等倍</translation>
    </message>
    <message>
        <source>Parameter Panel</source>
        <translation>パラメータパネル</translation>
    </message>
    <message>
        <source>Repeat Last Picture</source>
        <translation>前回の図をもう一度</translation>
    </message>
    <message>
        <source>Pin for Comparison</source>
        <translation>比較のために固定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>F.P.Front(&amp;P)</source>
        <translation>伝播波面(&amp;P)</translation>
    </message>
    <message>
        <source>Static Case(&amp;S)</source>
        <translation>静止の場合(&amp;S)</translation>
    </message>
    <message>
        <source>Moving Case(&amp;M)</source>
        <translation>運動の場合(&amp;M)</translation>
    </message>
    <message>
        <source>Relativitistic Case(&amp;R)</source>
        <translation>相対論的(&amp;R)</translation>
    </message>
    <message>
        <source>Non-relativitistic(&amp;N)</source>
        <translation>非相対論的(&amp;N)</translation>
    </message>
    <message>
        <source>Trajectry(&amp;R)</source>
        <translation>軌跡(&amp;R)</translation>
    </message>
    <message>
        <source>Rest Source(&amp;R) ...</source>
        <translation>静止波源(&amp;R)...</translation>
    </message>
    <message>
        <source>Moving Source(&amp;M)...</source>
        <translation>運動波源(&amp;M)...</translation>
    </message>
    <message>
        <source>Rest and Moving Source(&amp;D)...</source>
        <translation>静止波源と運動波源(&amp;D)...</translation>
    </message>
    <message>
        <source>Gravitational Line Pulse(&amp;G)...</source>
        <translation>重力下のラインパルス(&amp;G)...</translation>
    </message>
    <message>
        <source>Gravitational and Non_G(&amp;N)...</source>
        <translation>重力あり・なし(&amp;N)...</translation>
    </message>
    <message>
        <source>Coulomb(&amp;Q)</source>
        <translation>クーロン(&amp;Q)</translation>
    </message>
    <message>
        <source>Axis Mode(&amp;A)</source>
        <translation>軸モード(&amp;A)</translation>
    </message>
    <message>
        <source>Z+ Mode(&amp;Z)</source>
        <translation>Z+ モード(&amp;Z)</translation>
    </message>
    <message>
        <source>X- Mode(&amp;X)</source>
        <translation>X- モード(&amp;X)</translation>
    </message>
    <message>
        <source>Rest Source(&amp;R)...</source>
        <translation>静止波源(&amp;R)...</translation>
    </message>
    <message>
        <source>Rest and Move(&amp;D)...</source>
        <translation>静止と運動(&amp;D)...</translation>
    </message>
    <message>
        <source>L.P.Dist.(&amp;M)</source>
        <translation>ラインパルス分布(&amp;M)</translation>
    </message>
    <message>
        <source>Dragging(&amp;R)...</source>
        <translation>引きずり(&amp;R)...</translation>
    </message>
    <message>
        <source>Non-Rel Dragging(&amp;N)...</source>
        <translation>非相対論的な引きずり(&amp;N)...</translation>
    </message>
    <message>
        <source>Aberration(&amp;B)...</source>
        <translation>光行差(&amp;B)...</translation>
    </message>
    <message>
        <source>Spin Distribution(&amp;D)</source>
        <translation>スピン分布(&amp;D)</translation>
    </message>
    <message>
        <source>Schrodinger(&amp;S)</source>
        <translation>シュレーディンガー(&amp;S)</translation>
    </message>
    <message>
        <source>Schrodinger Wave(&amp;W)...</source>
        <translation>シュレーディンガー波(&amp;W)...</translation>
    </message>
    <message>
        <source>Non Relativity Trajectry(&amp;T)...</source>
        <translation>非相対論的な軌跡(&amp;T)...</translation>
    </message>
    <message>
        <source>Tools(&amp;T)</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>Data(&amp;D)...</source>
        <translation>データ(&amp;D)...</translation>
    </message>
    <message>
        <source>Option(&amp;O)...</source>
        <translation>オプション(&amp;O)...</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Simulation Menu(&amp;M)</source>
        <translation>シミュレーションメニュー(&amp;M)</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>印刷プレビュー...</translation>
    </message>
    <message>
        <source>Side by Side</source>
        <translation>左右に並べて表示</translation>
    </message>
    <message>
        <source>Export Animation...</source>
        <translation>アニメーションの書き出し...</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>タイムライン</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>The options file &quot;%1&quot; could not be read from its field %2 (%3) on: %4<byte value="xd"/>
The values before it are used; the others were not read: set them in Tools &gt; Option...</source>
        <translation>オプションファイル &quot;%1&quot; は %2 番目の項目 (%3) から先を読み込めませんでした: %4<byte value="xd"/>
それより前の値を使います。残りは読み込んでいないので、ツール &gt; オプション... で設定してください。</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; holds a value that is not a finite number in %2.<byte value="xd"/>
The pictures that use it are refused; set it in Tools &gt; Option...%3</source>
        <translation>オプションファイル &quot;%1&quot; の %2 は有限の数ではありません。<byte value="xd"/>
この値を使う図は描けません。ツール &gt; オプション... で設定してください。%3</translation>
    </message>
    <message>
        <source>the file is larger than 1 MiB.</source>
        <translation>ファイルが 1 MiB を超えています。</translation>
    </message>
    <message>
        <source>its opening double quote has no closing one.</source>
        <translation>開きの二重引用符に対応する閉じの引用符がありません。</translation>
    </message>
    <message>
        <source>the file ends before it.</source>
        <translation>その前でファイルが終わっています。</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; is empty; no option was read from it.</source>
        <translation>オプションファイル &quot;%1&quot; は空です。オプションを 1 つも読み込めませんでした。</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; ends after its field %2 (%3): %4 were not read.</source>
        <translation>オプションファイル &quot;%1&quot; は %2 番目の項目 (%3) で終わっています: %4 は読み込んでいません。</translation>
    </message>
    <message>
        <source>Set them in Tools &gt; Option...</source>
        <translation>ツール &gt; オプション... で設定してください。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>&quot;%1&quot; は数値ではありません。</translation>
    </message>
    <message>
        <source>The options file did not give %1, which this picture needs; it would be drawn blank.<byte value="xd"/>
Set it in Tools &gt; Option...</source>
        <translation>この図に必要な %1 がオプションファイルにありません。このままでは何も描かれません。<byte value="xd"/>
ツール &gt; オプション... で設定してください。</translation>
    </message>
    <message>
        <source>The options file did not give %1, which this picture needs; it would be drawn blank.<byte value="xd"/>
Set them in Tools &gt; Option...</source>
        <translation>この図に必要な %1 がオプションファイルにありません。このままでは何も描かれません。<byte value="xd"/>
ツール &gt; オプション... で設定してください。</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; cannot be read: %2</source>
        <translation>オプションファイル &quot;%1&quot; を読み込めません: %2</translation>
    </message>
    <message>
        <source>The options file &quot;%1&quot; is not a regular file and was not read.</source>
        <translation>オプションファイル &quot;%1&quot; は通常のファイルではないため、読み込みませんでした。</translation>
    </message>
</context>
<context>
    <name>ParameterPanel</name>
    <message>
        <source>%1 (moving source)</source>
        <translation>%1 (運動波源)</translation>
    </message>
    <message>
        <source>%1 (rest source)</source>
        <translation>%1 (静止波源)</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
</context>
<context>
    <name>ParameterPanelView</name>
    <message>
        <source>Draw a picture: its values show here.</source>
        <translation>図を描くと、その値がここに表示されます。</translation>
    </message>
    <message>
        <source>This picture has no values to change.</source>
        <translation>この図には変更できる値がありません。</translation>
    </message>
    <message>
        <source>The same picture from the command line:</source>
        <translation>コマンドラインで同じ図を描くには:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copies the command line</source>
        <translation>コマンドラインをコピーします</translation>
    </message>
    <message>
        <source>Save Scene...</source>
        <translation>シーンを保存...</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Velocity Mode</source>
        <translation>速度モード</translation>
    </message>
    <message>
        <source>Plotting Radius(dots)</source>
        <translation>描画半径(ドット)</translation>
    </message>
    <message>
        <source>Relative Velocity, v/c:</source>
        <translation>相対速度 v/c:</translation>
    </message>
    <message>
        <source>Light velocity, c</source>
        <translation>光速 c</translation>
    </message>
    <message>
        <source>Angular velocity for line-pulse trajectory caluculation</source>
        <translation>ラインパルス軌跡の計算の角速度</translation>
    </message>
    <message>
        <source>Angular velocity for the Coulomb distribution computation</source>
        <translation>クーロン分布の計算の角速度</translation>
    </message>
    <message>
        <source>Acceleration constant for Line-pulse computation under gravity</source>
        <translation>重力下のラインパルス計算の加速度定数</translation>
    </message>
    <message>
        <source>Time interval, dt (Field Propagation Calculations)</source>
        <translation>時間間隔 dt (場の伝播の計算)</translation>
    </message>
    <message>
        <source>Time interval, dt (Coulomb Distribution Claculations)</source>
        <translation>時間間隔 dt (クーロン分布の計算)</translation>
    </message>
    <message>
        <source>Tme interval, dt (Field Propagation Front Calculations)</source>
        <translation>時間間隔 dt (伝播波面の計算)</translation>
    </message>
    <message>
        <source>Plotting radius rmax1</source>
        <translation>描画半径 rmax1</translation>
    </message>
    <message>
        <source>Plotting radius, rmax2</source>
        <translation>描画半径 rmax2</translation>
    </message>
    <message>
        <source>Plotting radius, rmax3</source>
        <translation>描画半径 rmax3</translation>
    </message>
    <message>
        <source>Internet Browser path name</source>
        <translation>Web ブラウザーのパス名</translation>
    </message>
    <message>
        <source>%1 must be a decimal number, not &quot;%2&quot;</source>
        <translation>%1 には 10 進数を指定してください (&quot;%2&quot; は使えません)</translation>
    </message>
    <message>
        <source>%1 must be one of %2, not &quot;%3&quot;</source>
        <translation>%1 には %2 のいずれかを指定してください (&quot;%3&quot; は使えません)</translation>
    </message>
</context>
<context>
    <name>PictureLabels</name>
    <message>
        <source>%1 dots</source>
        <translation>%1 ドット</translation>
    </message>
    <message>
        <source>%1 = light in %2 s at c = %3 dots/s</source>
        <translation>%1 = 光で %2 秒（c = %3 ドット/秒）</translation>
    </message>
    <message>
        <source>dimmed: %1</source>
        <translation>薄く表示: %1</translation>
    </message>
    <message>
        <source>bright: %1</source>
        <translation>明るく表示: %1</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>The time of row %1 (t =%2) is smaller than the time of row %3 (t =%4).<byte value="xd"/>
The engines read rows 1 to %5 as times that do not decrease: after t =%6 they use the velocity of row %5 (v/c =%7).</source>
        <translation>%1 行目の時刻 (t =%2) が %3 行目の時刻 (t =%4) より小さくなっています。<byte value="xd"/>
計算では 1 行目から %5 行目までを減らない時刻として読み、t =%6 より後は %5 行目の速度 (v/c =%7) を使います。</translation>
    </message>
</context>
<context>
    <name>SaveImage</name>
    <message>
        <source>Save graphic image as bitmap(.bmp) file.<byte value="xd"/>
Default name is [%1].</source>
        <translation>グラフィック画像をビットマップ(.bmp)ファイルとして保存します。<byte value="xd"/>
既定の名前は [%1] です。</translation>
    </message>
    <message>
        <source>Can not save the window image as
%1
%2</source>
        <translation>ウィンドウの画像を保存できません
%1
%2</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>%1 must be a decimal number, not &quot;%2&quot;</source>
        <translation>%1 には 10 進数を指定してください (&quot;%2&quot; は使えません)</translation>
    </message>
    <message>
        <source>%1 has no value %2</source>
        <translation>%1 には値 %2 がありません</translation>
    </message>
    <message>
        <source>a scene file is at most 1 MB</source>
        <translation>シーンファイルは 1 MB までです</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>ファイルが UTF-8 のテキストではありません</translation>
    </message>
    <message>
        <source>a line holds NAME = VALUE</source>
        <translation>行は NAME = VALUE の形で書きます</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 が 2 回指定されています</translation>
    </message>
    <message>
        <source>the first line must be format = %1</source>
        <translation>最初の行は format = %1 でなければなりません</translation>
    </message>
    <message>
        <source>format takes a whole number</source>
        <translation>format には整数を指定します</translation>
    </message>
    <message>
        <source>format %1 is newer than this program reads (%2)</source>
        <translation>format %1 はこのプログラムが読める形式 (%2) より新しいものです</translation>
    </message>
    <message>
        <source>the scene names no command</source>
        <translation>シーンにコマンドが指定されていません</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>不明なコマンド &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a scene holds no %1 (the browser stays the program&apos;s own)</source>
        <translation>シーンには %1 を含められません (ブラウザーはプログラム自身の設定のままです)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>%1 has no second dialog</source>
        <translation>%1 には 2 番目のダイアログがありません</translation>
    </message>
    <message>
        <source>second takes cancelled</source>
        <translation>second には cancelled を指定します</translation>
    </message>
    <message>
        <source>velocity.table takes up to %1 pairs of time and v/c</source>
        <translation>velocity.table には時刻と v/c の組を %1 組まで指定します</translation>
    </message>
    <message>
        <source>wavelength takes a whole number from -32768 to 32767</source>
        <translation>wavelength には -32768 から 32767 までの整数を指定します</translation>
    </message>
    <message>
        <source>axis takes z or x</source>
        <translation>axis には z または x を指定します</translation>
    </message>
    <message>
        <source>colour takes colour or mono</source>
        <translation>colour には colour または mono を指定します</translation>
    </message>
    <message>
        <source>theme takes light or dark</source>
        <translation>theme には light または dark を指定します</translation>
    </message>
    <message>
        <source>seed takes a whole number</source>
        <translation>seed には整数を指定します</translation>
    </message>
    <message>
        <source>size takes WxH, each 1 to 20000</source>
        <translation>size には WxH (それぞれ 1 から 20000) を指定します</translation>
    </message>
    <message>
        <source>zoom takes 1/64 to 1024</source>
        <translation>zoom には 1/64 から 1024 までを指定します</translation>
    </message>
    <message>
        <source>pan takes DX DY</source>
        <translation>pan には DX DY を指定します</translation>
    </message>
    <message>
        <source>pan takes two finite numbers</source>
        <translation>pan には有限の数を 2 つ指定します</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>then %1</source>
        <translation>続けて %1</translation>
    </message>
</context>
<context>
    <name>SourceForm</name>
    <message>
        <source>The node number%1 does not lie between -32768 and 32767.</source>
        <translation>ノード数%1 は -32768 から 32767 の範囲にありません。</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Option Data file not find.</source>
        <translation>オプションデータファイルが見つかりません。</translation>
    </message>
</context>
<context>
    <name>Surface</name>
    <message>
        <source>cannot make a picture of %1 x %2 pixels: there is not the memory for it (%3 bytes, about %4 MiB)</source>
        <translation>%1 x %2 ピクセルの図を作れません: そのためのメモリーがありません (%3 バイト、約 %4 MiB)</translation>
    </message>
</context>
<context>
    <name>Timeline</name>
    <message>
        <source>The picture is being drawn.</source>
        <translation>図を描いているところです。</translation>
    </message>
    <message>
        <source>No build-up to show: draw a picture first.</source>
        <translation>見せる描画の経過がありません。先に図を描いてください。</translation>
    </message>
    <message>
        <source>The picture needs more than %1 drawing calls, more than are kept; only the finished picture is shown.</source>
        <translation>この図は描画の呼び出しが %1 を超え、保持できる数を超えています。完成した図だけを表示します。</translation>
    </message>
</context>
<context>
    <name>TimelineStrip</name>
    <message>
        <source>Timeline</source>
        <translation>タイムライン</translation>
    </message>
    <message>
        <source>A step back</source>
        <translation>1 ステップ戻る</translation>
    </message>
    <message>
        <source>A step forward</source>
        <translation>1 ステップ進む</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>1 ステップ戻る</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>1 ステップ進む</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Moment of the build-up</source>
        <translation>描画の経過の時点</translation>
    </message>
    <message>
        <source>Engine time</source>
        <translation>エンジンの時刻</translation>
    </message>
    <message>
        <source>Timeline note</source>
        <translation>タイムラインの注記</translation>
    </message>
    <message>
        <source>Playing speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1 倍</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>t = %1 of %2</source>
        <translation>t = %1 / %2</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source> - Paused</source>
        <translation> - 一時停止中</translation>
    </message>
    <message>
        <source> - pinned</source>
        <translation> - 固定中</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 はファイルではなくフォルダーです。</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a device or a pipe); it is left as it is.</source>
        <translation>%1 は通常のファイルではありません (デバイスかパイプです)。そのままにしておきます。</translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation>ファイルを書き込めませんでした</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>既存のファイル %1 に書き込めません</translation>
    </message>
    <message>
        <source>the file was not opened</source>
        <translation>ファイルが開かれていません</translation>
    </message>
</context>
<context>
    <name>ZoomNote</name>
    <message>
        <source>Magnification</source>
        <translation>倍率</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>ｵﾌﾟｼｮﾝ</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is &quot;%2&quot;, which does not begin with a number.
Nothing was stored.</source>
        <translation>「%1」の値 &quot;%2&quot; は数値で始まっていません。
何も保存していません。</translation>
    </message>
    <message>
        <source>The browser path holds a double quote (&quot;), which the options file can not hold.
Nothing was stored.</source>
        <translation>ブラウザーのパスに二重引用符 (&quot;) が含まれています。オプションファイルには書けません。
何も保存していません。</translation>
    </message>
    <message>
        <source>The options are in force, but the options file
%1
was not written: %2</source>
        <translation>オプションは有効になりましたが、オプションファイル
%1
は書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>physics constant</source>
        <translation>物理定数</translation>
    </message>
    <message>
        <source>Calculation Parameters</source>
        <translation>計算パラメータ</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>ブラウザー</translation>
    </message>
    <message>
        <source>physics constant setting</source>
        <translation>物理定数の設定</translation>
    </message>
    <message>
        <source>Simulation Parameter dt, etc.</source>
        <translation>シミュレーションパラメータ dt など</translation>
    </message>
    <message>
        <source>Blowser program folder option</source>
        <translation>ブラウザープログラムのフォルダー</translation>
    </message>
    <message>
        <source>Light velocity, c:</source>
        <translation>光速 c:</translation>
    </message>
    <message>
        <source>Angular velocity for line-pulse trajectory caluculation:</source>
        <translation>ラインパルス軌跡の計算の角速度:</translation>
    </message>
    <message>
        <source>Angular velocity for the Coulomb distribution computation:</source>
        <translation>クーロン分布の計算の角速度:</translation>
    </message>
    <message>
        <source>Acceleration constant for Line-pulse computation under gravity:</source>
        <translation>重力下のラインパルス計算の加速度定数:</translation>
    </message>
    <message>
        <source>Field Propagation Calculations</source>
        <translation>場の伝播の計算</translation>
    </message>
    <message>
        <source>Time interval, dt</source>
        <translation>時間間隔 dt</translation>
    </message>
    <message>
        <source>Plotting radius rmax1:</source>
        <translation>描画半径 rmax1:</translation>
    </message>
    <message>
        <source>Coulomb Distribution Claculations</source>
        <translation>クーロン分布の計算</translation>
    </message>
    <message>
        <source>Time interval, dt:</source>
        <translation>時間間隔 dt:</translation>
    </message>
    <message>
        <source>Plotting radius, rmax2:</source>
        <translation>描画半径 rmax2:</translation>
    </message>
    <message>
        <source>Dragging, Aberration, Schredinger, etc.</source>
        <translation>引きずり、光行差、シュレーディンガーなど</translation>
    </message>
    <message>
        <source>Plotting radius, rmax3:</source>
        <translation>描画半径 rmax3:</translation>
    </message>
    <message>
        <source>Field Propagation Front Calculations</source>
        <translation>伝播波面の計算</translation>
    </message>
    <message>
        <source>Tme interval, dt:</source>
        <translation>時間間隔 dt:</translation>
    </message>
    <message>
        <source>Internet Browser path name</source>
        <translation>Web ブラウザーのパス名</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Renewal</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation>オプションのページ</translation>
    </message>
</context>
<context>
    <name>frmTolvane</name>
    <message>
        <source>The picture shown is kept.</source>
        <translation>表示中の図はそのまま残します。</translation>
    </message>
    <message>
        <source>%1: an options file holding the values under Options.)</source>
        <translation>%1: 「オプション」の値を書いたオプションファイル)</translation>
    </message>
    <message>
        <source>The scene could not be saved in %1: %2</source>
        <translation>シーンを %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>The scene could not be opened: %1</source>
        <translation>シーンを開けませんでした: %1</translation>
    </message>
</context>
</TS>
